import QtQuick
import ToyTrain

// The window's content: every loaded scene's look, stacked in load order.
Rectangle {
    id: root

    required property SceneHost host
    required property DisplayMetrics metrics

    color: Theme.background

    Repeater {
        id: scenes

        objectName: "scenes"
        model: root.host

        delegate: Loader {
            id: scene

            required property int index
            required property string sceneName
            required property url sceneUrl
            required property var sceneProperties

            objectName: sceneName
            anchors.fill: parent
            z: index

            Component.onCompleted: scene.setSource(scene.sceneUrl, scene.sceneProperties)
        }
    }
}
