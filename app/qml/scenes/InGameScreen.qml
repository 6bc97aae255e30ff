import QtQuick
import ToyTrain

// The play screen: the sound selection's pictures fill the screen, the way home at the top left,
// the header at the top right, the record buttons on the left, the sounds on the right. The
// remote control comes in over a dark vignette: the light on the left, the speed panel sliding
// in from the right. Over everything: the tutorial, the content update and the reset's result.
Item {
    id: root

    required property InGameScreen screen
    required property Header header
    required property ConnectionStatusLed lamp
    required property InGameAnimationController animations
    required property Tutorial tutorial
    required property SafeAreaContainer safeArea
    required property SafeAreaContainer contentSafeArea
    required property InGameScreenRemoteControl remoteControl
    required property Lever lever
    required property SpeedControlView speedPanel
    required property SpeedDisplay speedDisplay
    required property LightControlPanel lightPanel
    required property TrainUpdateView updateView
    required property FactoryResetResultView factoryResetResult
    required property SoundTargetSelection soundTargetSelection
    required property ToySelection toySelection
    required property ToyGallery toyGallery
    required property AreaOfInterestFitter galleryFitter
    required property SoundSkinSelection soundSkinSelection
    required property SoundButtonsSelectionGroup skinButtons
    required property SoundButtonsSelectionGroup toySoundButtons
    required property SoundButtonsSelectionGroup stationSoundButtons
    required property SoundSkinModeBackgroundHighlighting skinModeHighlighting
    required property AudioRecordButton recordButton
    required property RecordingAndTransmissionStatusDisplay recordingStatus
    required property AudioRecording recording
    required property DisplayMetrics metrics
    readonly property real margin: Theme.mm(root.metrics, Theme.marginMm)
    // The sounds' place starts just below the header.
    readonly property real belowHeader: Theme.mm(root.metrics, Theme.buttonMm) + 1.5 * root.margin
    readonly property real zoom: Theme.expertZoom
    // The chosen toy's place in the landscape, in the content's coordinates: both views zoom round it.
    readonly property point zoomOrigin: {
        const place = root.skinModeHighlighting.toyPlace(root.toySelection.selectedButtonIndex);
        const size = root.skinModeHighlighting.pictureSize;
        return Qt.point(content.width / 2 + (place.x - 0.5) * size.width, content.height / 2 + (place.y - 0.5) * size.height);
    }

    // The window stands for the device's display. The safe area containers give their rectangles
    // as fractions of the monitor on a desktop, so the frame follows the window's own safe area;
    // the content's place keeps the full height, as its container does.
    component SafeArea: Item {
        id: safe

        required property DisplayMetrics metrics
        property bool ignoreY: false

        x: safe.metrics.safeArea.x
        y: safe.ignoreY ? 0 : safe.metrics.safeArea.y
        width: safe.metrics.safeArea.width
        height: safe.ignoreY ? safe.metrics.height : safe.metrics.safeArea.height
    }

    // Behind the pictures wherever a window's shape leaves room.
    Rectangle {
        anchors.fill: parent
        color: Theme.sky
    }

    // The sound selection, behind the frame. The sound skins view: the landscape with every toy
    // and the four skin buttons on the right. The sound expert view: the chosen toy's big picture,
    // the toys to choose from along the bottom and the toy's sounds on the right. Switching zooms
    // into the chosen toy's place in the landscape, or back out of it. The record buttons stay on
    // the left in both.
    SafeArea {
        id: content

        objectName: "content"
        metrics: root.metrics
        ignoreY: true

        states: State {
            name: "SoundExpert"
            when: root.animations.expertModeAnimation === "ZoomToExpert"

            PropertyChanges {
                target: skinZoom
                xScale: root.zoom
                yScale: root.zoom
            }

            PropertyChanges {
                target: skinScene
                opacity: 0
            }

            PropertyChanges {
                target: galleryZoom
                xScale: 1
                yScale: 1
            }

            PropertyChanges {
                target: gallery
                opacity: 1
            }

            PropertyChanges {
                target: skinButtons
                opacity: 0
            }

            PropertyChanges {
                target: expertSounds
                opacity: 1
            }

            PropertyChanges {
                target: carousel
                opacity: 1
            }

            PropertyChanges {
                target: recordButtons
                columns: 2
            }
        }

        // The toy's big picture shows once the zoom has come near it and goes first on the way
        // out; the landscape under it stays until the picture covers it.
        transitions: [
            Transition {
                to: "SoundExpert"

                NumberAnimation {
                    targets: [skinZoom, galleryZoom]
                    properties: "xScale,yScale"
                    duration: Theme.zoomMs
                    easing.type: Easing.InOutQuad
                }

                NumberAnimation {
                    targets: [skinButtons, expertSounds, carousel]
                    property: "opacity"
                    duration: Theme.zoomMs
                    easing.type: Easing.InOutQuad
                }

                NumberAnimation {
                    target: gallery
                    property: "opacity"
                    duration: Theme.zoomMs
                    easing.type: Easing.InCubic
                }

                NumberAnimation {
                    target: skinScene
                    property: "opacity"
                    duration: Theme.zoomMs
                    easing.type: Easing.InQuint
                }
            },
            Transition {
                from: "SoundExpert"

                NumberAnimation {
                    targets: [skinZoom, galleryZoom]
                    properties: "xScale,yScale"
                    duration: Theme.zoomMs
                    easing.type: Easing.InOutQuad
                }

                NumberAnimation {
                    targets: [skinButtons, expertSounds, carousel]
                    property: "opacity"
                    duration: Theme.zoomMs
                    easing.type: Easing.InOutQuad
                }

                NumberAnimation {
                    target: gallery
                    property: "opacity"
                    duration: Theme.zoomMs
                    easing.type: Easing.InOutQuad
                }

                NumberAnimation {
                    target: skinScene
                    property: "opacity"
                    duration: Theme.zoomMs
                    easing.type: Easing.OutQuint
                }
            }
        ]

        SkinHighlight {
            id: skinScene

            objectName: "skinScene"
            anchors.fill: parent
            visible: skinScene.opacity > 0
            highlighting: root.skinModeHighlighting
            transform: Scale {
                id: skinZoom

                origin.x: root.zoomOrigin.x
                origin.y: root.zoomOrigin.y
            }
        }

        // Both pictures are drawn at the fitter's size round the middle, so they stay aligned.
        ToyPictureStrip {
            id: gallery

            objectName: "gallery"
            anchors.fill: parent
            opacity: 0
            visible: gallery.opacity > 0
            gallery: root.toyGallery
            fitter: root.galleryFitter
            transform: Scale {
                id: galleryZoom

                origin.x: root.zoomOrigin.x
                origin.y: root.zoomOrigin.y
                xScale: 1 / root.zoom
                yScale: 1 / root.zoom
            }
        }

        // Along the bottom: beside the toy's sounds, or across the whole width where the sounds
        // end above it, as on a tablet.
        ToyCarousel {
            id: carousel

            objectName: "carousel"
            readonly property bool wide: expertSounds.y + expertSounds.height + root.margin <= carousel.y

            x: root.margin
            width: (carousel.wide ? content.width : expertSounds.x) - 2 * root.margin
            centred: carousel.wide
            anchors.bottom: parent.bottom
            anchors.bottomMargin: root.margin / 2
            opacity: 0
            visible: carousel.opacity > 0
            carousel: root.toySelection
            metrics: root.metrics
        }

        // Below the header, on the right.
        SkinButtons {
            id: skinButtons

            objectName: "skinButtons"
            anchors.right: parent.right
            anchors.rightMargin: root.margin
            anchors.top: parent.top
            anchors.topMargin: root.belowHeader
            columns: 2
            visible: skinButtons.opacity > 0
            group: root.skinButtons
            metrics: root.metrics
        }

        Column {
            id: expertSounds

            objectName: "expertSounds"
            anchors.right: parent.right
            anchors.rightMargin: root.margin
            anchors.top: parent.top
            anchors.topMargin: root.belowHeader
            opacity: 0
            visible: expertSounds.opacity > 0

            ToySoundButtons {
                columns: 2
                group: root.toySoundButtons
                targetSelection: root.soundTargetSelection
                metrics: root.metrics
            }

            StationSoundButtons {
                columns: 3
                group: root.stationSoundButtons
                targetSelection: root.soundTargetSelection
                metrics: root.metrics
            }
        }

        // Below the way home, on the left: the recording's button below the record button, or
        // beside it, clear of the carousel, in the expert view.
        Grid {
            id: recordButtons

            anchors.left: parent.left
            anchors.leftMargin: root.margin
            anchors.top: parent.top
            anchors.topMargin: Theme.mm(root.metrics, Theme.buttonMm) + 2 * root.margin
            columns: 1
            spacing: root.margin
            horizontalItemAlignment: Grid.AlignHCenter
            verticalItemAlignment: Grid.AlignVCenter

            RecordButton {
                objectName: "recordButton"
                button: root.recordButton
                metrics: root.metrics
                visible: root.recordingStatus.recordButtonsVisible
            }

            ApplyRecordingButton {
                objectName: "applyRecordingButton"
                button: root.recording.applyRecordedSoundButton
                metrics: root.metrics
            }
        }

        RecordingStatus {
            anchors.centerIn: parent
            display: root.recordingStatus
            metrics: root.metrics
        }
    }

    SafeArea {
        id: frame

        metrics: root.metrics

        PictureButton {
            id: homeButton

            objectName: "homeButton"
            x: root.margin
            y: root.margin
            button: root.screen.homeButton
            metrics: root.metrics
            sizeMm: Theme.buttonMm
            icon: "home"

            // Goes off to the left while the remote control shows.
            states: State {
                name: "ShowRemoteControl"
                when: root.animations.homeButtonAnimation === "ShowRemoteControl"

                PropertyChanges {
                    target: homeButton
                    x: -homeButton.width - root.margin - frame.x
                }
            }

            transitions: Transition {
                NumberAnimation {
                    property: "x"
                    duration: Theme.slideMs
                    easing.type: Easing.InOutQuad
                }
            }
        }

        // The remote control: hidden until its show transition, then over the rest of the screen.
        Item {
            id: remoteControl

            objectName: "remoteControl"
            width: frame.width
            height: frame.height
            opacity: 0
            visible: remoteControl.opacity > 0

            states: State {
                name: "ShowRemoteControl"
                when: root.animations.remoteControlAnimation === "ShowRemoteControl"

                PropertyChanges {
                    target: remoteControl
                    opacity: 1
                }

                PropertyChanges {
                    target: slot
                    anchors.rightMargin: 0
                }
            }

            transitions: Transition {
                NumberAnimation {
                    properties: "opacity,anchors.rightMargin"
                    duration: Theme.slideMs
                    easing.type: Easing.InOutQuad
                }
            }

            Rectangle {
                id: vignette

                objectName: "vignette"
                x: -frame.x
                y: -frame.y
                width: root.width
                height: root.height
                color: Qt.rgba(0, 0, 0, root.speedPanel.vignetteAlpha)

                // Taps beside the panels do not reach the toys.
                MouseArea {
                    anchors.fill: parent
                }
            }

            // The light's card, as the speed panel has one: the scenery behind stays behind it.
            Rectangle {
                objectName: "lightCard"
                x: lightPanel.x - root.margin / 2
                y: lightPanel.y - root.margin / 2
                width: lightPanel.width + root.margin
                height: lightPanel.height + root.margin
                radius: Theme.mm(root.metrics, Theme.cornerMm * 2)
                color: Theme.sky
                border.color: Theme.ink
                border.width: Theme.units(root.metrics, 10)
            }

            LightPanel {
                id: lightPanel

                objectName: "lightPanel"
                x: root.margin
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(frame.width - slot.width - 2 * root.margin, Theme.mm(root.metrics, root.metrics.isTablet ? 112 : 80))
                panel: root.lightPanel
                metrics: root.metrics
                trainBusy: root.speedPanel.trainBusy
            }

            Item {
                id: slot

                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.right: parent.right
                anchors.rightMargin: -slot.width
                // A phone's panel as the layout has it; on a tablet as wide as the lever and the
                // read-out need.
                width: Math.min(Theme.units(root.metrics, Theme.speedSlotUnits), frame.width * 0.6,
                                root.metrics.isTablet ? Theme.mm(root.metrics, 78) : Infinity)

                SpeedPanel {
                    id: speedPanel

                    objectName: "speedPanel"
                    width: slot.width
                    height: slot.height
                    panel: root.speedPanel
                    lever: root.lever
                    display: root.speedDisplay
                    metrics: root.metrics
                    topRoom: header.height + 2 * root.margin
                }
            }
        }

        HeaderBar {
            id: header

            objectName: "header"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: root.margin
            header: root.header
            lamp: root.lamp
            remoteControl: root.remoteControl
            metrics: root.metrics
            compact: remoteControl.state === "ShowRemoteControl"
        }

        TutorialOverlay {
            id: tutorial

            objectName: "tutorial"
            anchors.fill: parent
            tutorial: root.tutorial
            metrics: root.metrics
            scene: root
        }
    }

    UpdateView {
        id: updateView

        objectName: "updateView"
        anchors.fill: parent
        view: root.updateView
        metrics: root.metrics
    }

    ResetResult {
        id: resetResult

        objectName: "resetResult"
        anchors.fill: parent
        view: root.factoryResetResult
        metrics: root.metrics
    }
}
