pragma Singleton

import QtQuick

// The looks every scene shares: colours, fonts, sizes in millimetres and durations.
QtObject {
    readonly property color background: "#f6efe1"
    readonly property color surface: "#ffffff"
    readonly property color primary: "#d8432f"
    readonly property color secondary: "#2f6fd8"
    readonly property color accent: "#f4b400"
    readonly property color text: "#2b2118"
    readonly property color textOnPrimary: "#ffffff"
    readonly property color shade: "#80000000"

    // Andika draws Latin scripts as children learn to read them; it has no Japanese letters.
    readonly property string fontFamily: Qt.uiLanguage.startsWith("ja") ? "Noto Sans CJK JP" : "Andika"

    readonly property real textMm: 4.5
    readonly property real headlineMm: 7
    readonly property real buttonMm: 14
    readonly property real marginMm: 4
    readonly property real cornerMm: 2.5

    readonly property int tapMs: 120
    readonly property int fadeMs: 250
    readonly property int slideMs: 400

    // A length in millimetres as pixels of a scene's window.
    function mm(metrics: DisplayMetrics, millimetres: real): real {
        return metrics.pixelsPerMm * millimetres;
    }
}
