import QtQuick
import ToyTrain

// The maker's logo on the sky, fading in when the screen starts its animation.
Rectangle {
    id: root

    required property SplashScreen screen
    required property DisplayMetrics metrics

    color: Theme.sky

    // The logo fills this region's height, set in from the region's corner on both axes; the
    // region is centred, so the logo is too.
    Item {
        id: logoRegion

        readonly property real logoHeight: root.height * 0.6
        readonly property real offset: root.screen.logoOffset(logoRegion.logoHeight)

        anchors.centerIn: parent
        width: logoRegion.logoHeight + 2 * logoRegion.offset
        height: logoRegion.width

        Image {
            id: splashLogo

            objectName: "splashLogo"
            x: logoRegion.offset
            y: logoRegion.offset
            width: logoRegion.logoHeight
            height: logoRegion.logoHeight
            opacity: 0
            scale: 0.85
            source: Theme.picture("logo/splash_logo")
            sourceSize.width: splashLogo.width
            sourceSize.height: splashLogo.height
        }
    }

    states: State {
        name: "FadeIn"
        when: root.screen.animatorTrigger === "FadeIn"

        PropertyChanges {
            splashLogo.opacity: 1
            splashLogo.scale: 1
        }
    }

    transitions: Transition {
        to: "FadeIn"

        NumberAnimation {
            properties: "opacity,scale"
            duration: 900
            easing.type: Easing.OutBack
        }
    }
}
