import QtQuick
import ToyTrain

// The play screen: the toys fill the middle (the sound selection's place), the way home at the
// top left, the header at the top right, the record buttons' place at the bottom centre. The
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

    Image {
        id: background

        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        source: Theme.picture("backgrounds/main_menu")
        sourceSize.width: root.width
        sourceSize.height: root.height
    }

    // The sound selection, behind the frame: the chosen toy's picture in the middle, the toys to
    // choose from along the bottom, the sounds for the toy (or every sound at once, in the skins
    // view) on the right, the record button between them.
    SafeArea {
        id: content

        objectName: "content"
        metrics: root.metrics
        ignoreY: true

        // Between the record buttons and the sounds, below the header.
        ToyPictureStrip {
            id: gallery

            objectName: "gallery"
            anchors.fill: parent
            anchors.leftMargin: recordButtons.width + 2 * root.margin
            anchors.rightMargin: sounds.width + 2 * root.margin
            anchors.topMargin: Theme.mm(root.metrics, Theme.buttonMm) + root.margin
            anchors.bottomMargin: carousel.height
            gallery: root.toyGallery
            fitter: root.galleryFitter
            metrics: root.metrics
        }

        SkinHighlight {
            anchors.centerIn: gallery
            highlighting: root.skinModeHighlighting
            metrics: root.metrics
            visible: root.header.mode === "SoundSkins"
        }

        ToyCarousel {
            id: carousel

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            carousel: root.toySelection
            metrics: root.metrics
        }

        // Below the header, on the right.
        Column {
            id: sounds

            anchors.right: parent.right
            anchors.rightMargin: root.margin
            anchors.top: parent.top
            anchors.topMargin: Theme.mm(root.metrics, Theme.buttonMm) + 2 * root.margin
            spacing: root.margin

            SkinButtons {
                group: root.skinButtons
                metrics: root.metrics
                visible: root.header.mode === "SoundSkins"
            }

            ToySoundButtons {
                group: root.toySoundButtons
                targetSelection: root.soundTargetSelection
                metrics: root.metrics
                visible: root.header.mode !== "SoundSkins" && root.soundTargetSelection.toySoundsPanelVisible
            }

            StationSoundButtons {
                group: root.stationSoundButtons
                targetSelection: root.soundTargetSelection
                metrics: root.metrics
                visible: root.header.mode !== "SoundSkins" && root.soundTargetSelection.stationSoundsPanelVisible
            }
        }

        // Below the way home, on the left.
        Column {
            id: recordButtons

            anchors.left: parent.left
            anchors.leftMargin: root.margin
            anchors.top: parent.top
            anchors.topMargin: Theme.mm(root.metrics, Theme.buttonMm) + 2 * root.margin
            spacing: root.margin

            RecordButton {
                objectName: "recordButton"
                button: root.recordButton
                metrics: root.metrics
                visible: root.recordingStatus.recordButtonsVisible
            }

            ApplyRecordingButton {
                objectName: "applyRecordingButton"
                anchors.horizontalCenter: parent.horizontalCenter
                button: root.recording.applyRecordedSoundButton
                metrics: root.metrics
            }
        }

        RecordingStatus {
            anchors.centerIn: gallery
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
            id: remote

            objectName: "remoteControl"
            width: frame.width
            height: frame.height
            opacity: 0
            visible: remote.opacity > 0

            states: State {
                name: "ShowRemoteControl"
                when: root.animations.remoteControlAnimation === "ShowRemoteControl"

                PropertyChanges {
                    target: remote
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

            LightPanel {
                id: light

                objectName: "lightPanel"
                x: root.margin
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(frame.width - slot.width - 2 * root.margin, Theme.mm(root.metrics, 80))
                panel: root.lightPanel
                metrics: root.metrics
            }

            Item {
                id: slot

                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.right: parent.right
                anchors.rightMargin: -slot.width
                width: Math.min(Theme.units(root.metrics, 880), frame.width * 0.6)

                SpeedPanel {
                    id: speed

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
            compact: remote.state === "ShowRemoteControl"
        }

        TutorialOverlay {
            id: tutorial

            objectName: "tutorial"
            anchors.fill: parent
            tutorial: root.tutorial
            metrics: root.metrics
            // The first step explains the remote control's toggle; a margin round it.
            explainedRects: [Qt.rect(header.remoteControlRect.x - root.margin / 2, header.remoteControlRect.y - root.margin / 2,
                                     header.remoteControlRect.width + root.margin, header.remoteControlRect.height + root.margin)]
        }
    }

    UpdateView {
        id: update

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
