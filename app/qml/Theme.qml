pragma Singleton

import QtQuick
import ToyTrain

// The looks every scene shares: the artwork's colours, fonts, sizes in millimetres and durations.
QtObject {
    readonly property color ink: "#2e2a47"
    readonly property color cream: "#fff6e0"
    readonly property color sky: "#9bdcff"
    readonly property color grass: "#7dd66b"
    readonly property color sun: "#ffd23f"
    readonly property color orange: "#ff9f1c"
    readonly property color red: "#ff5c5c"
    readonly property color blue: "#3d8bff"
    readonly property color violet: "#9b6bff"
    readonly property color night: "#3b3f7a"
    readonly property color grey: "#b8c2cf"

    readonly property color background: cream
    readonly property color surface: "#ffffff"
    readonly property color primary: red
    readonly property color secondary: blue
    readonly property color accent: sun
    readonly property color text: ink
    readonly property color textOnPrimary: "#ffffff"
    readonly property color shade: "#a62e2a47"

    // Andika draws Latin scripts as children learn to read them; it has no Japanese letters.
    readonly property string fontFamily: Qt.uiLanguage.startsWith("ja") ? "Noto Sans CJK JP" : "Andika"

    readonly property real textMm: 4.5
    readonly property real headlineMm: 7
    readonly property real smallestTextMm: 2.5
    // The running text of a page grown-ups read.
    readonly property real pageTextMm: 3.5
    readonly property real buttonMm: 14
    readonly property real marginMm: 4
    readonly property real cornerMm: 2.5
    // The least a finger must hit: a child's, an adult's.
    readonly property real childTargetMm: Looks.childTargetMm
    readonly property real parentTargetMm: Looks.parentTargetMm

    // The engine's light colours by their `LightState` name, as bright as the lamp shines.
    readonly property var lightColours: Looks.lightColours
    readonly property color unlit: "#5e6678"

    readonly property int tapMs: 120
    readonly property int fadeMs: 250
    readonly property int slideMs: 400
    readonly property int zoomMs: 700
    // One breath of a look that shows the train is busy.
    readonly property int breatheMs: 900

    // How much nearer the expert view is than the landscape: a toy there about as big as its
    // big picture.
    readonly property real expertZoom: 4
    // The widest the play screen's speed panel grows, in layout units.
    readonly property real speedSlotUnits: 880
    // The dialog frame's picture (backgrounds/dialog_frame), in its own pixels: its corners, its
    // dotted trim's distance from the left and top, right and bottom edges (the last two above
    // the shadow), and the line its buttons sit on, from the bottom; and how long one of its
    // pixels is on the screen, so that its trim has one size on every screen.
    readonly property real dialogFrameCorner: 72
    readonly property real dialogFrameTrim: 38
    readonly property real dialogFrameTrimRight: 52
    readonly property real dialogFrameTrimBottom: 62
    readonly property real dialogFrameButtonLine: 24
    readonly property real dialogFrameMmPerPixel: 0.06
    // The widest dialog; its headline; its body's text at its full size and at the least it
    // shrinks to before it scrolls; the picture beside the body; the buttons on its edge, on a
    // child's dialog and on a grown-up's (both above the least a finger must hit).
    readonly property real dialogWidthMm: 125
    readonly property real dialogHeadlineMm: 6
    readonly property real dialogTextMm: 4.5
    readonly property real dialogLeastTextMm: 3.5
    readonly property real dialogPictureMm: 26
    readonly property real dialogButtonMm: 14
    readonly property real parentDialogButtonMm: 11
    // A tablet is held further away than a phone: its dialogs are this much larger.
    readonly property real tabletDialogScale: 1.2
    // Every gallery picture's canvas is this wide, its toy drawn round this x (see the art's
    // README); the light-up over the toy is this wide, in the canvas's pixels.
    readonly property real galleryCanvasWidth: 1920
    readonly property real galleryToyCentreX: 880
    readonly property real galleryLightWidth: 560

    readonly property string art: "qrc:/qt/qml/ToyTrain/art/"

    // A length in millimetres as pixels of a scene's window.
    function mm(metrics: DisplayMetrics, millimetres: real): real {
        return metrics.pixelsPerMm * millimetres;
    }

    // How much larger a dialog is drawn on this device than on a phone.
    function dialogScale(metrics: DisplayMetrics): real {
        return metrics.isTablet ? tabletDialogScale : 1;
    }

    // A length of a dialog in millimetres (on a phone) as pixels of a scene's window.
    function dialogMm(metrics: DisplayMetrics, millimetres: real): real {
        return mm(metrics, millimetres * dialogScale(metrics));
    }

    // A length in the screens' layout units (a 1920 x 1080 canvas) as pixels of the window.
    function units(metrics: DisplayMetrics, count: real): real {
        return Math.min(metrics.width / 1920, metrics.height / 1080) * count;
    }

    // The colour of the engine's light by its `LightState` name.
    function lightColour(name: string): color {
        return lightColours[name] ?? unlit;
    }

    // The picture of the artwork with this name ("icons/play").
    function picture(name: string): url {
        return art + name + ".svg";
    }
}
