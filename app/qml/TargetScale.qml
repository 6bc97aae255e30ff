import QtQuick
import ToyTrain

// Window pixels per layout unit of a strip or a row of buttons whose sizes come from C++ in
// layout units (a 1920 x 1080 canvas): the canvas's scale, or more where its smallest target would
// be smaller than a child's finger.
QtObject {
    id: root

    required property DisplayMetrics metrics
    // The smallest target's size, in layout units.
    required property real smallest
    readonly property real pixelsPerUnit: Math.max(Theme.units(root.metrics, 1),
                                                   root.smallest > 0 ? Theme.mm(root.metrics, Theme.childTargetMm) / root.smallest : 0)
}
