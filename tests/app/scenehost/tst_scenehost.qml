import QtQuick
import QtTest
import ToyTrain
import ToyTrainTest

TestCase {
    id: testCase

    name: "SceneHost"
    width: 480
    height: 270
    when: windowShown

    Component {
        id: window

        Main {
            anchors.fill: parent
        }
    }

    function init() {
        Stage.reset();
    }

    function show() {
        return createTemporaryObject(window, testCase, { host: Stage.host, metrics: Stage.metrics });
    }

    function test_a_loaded_scene_shows_its_look_with_its_named_components_and_the_metrics() {
        const main = show();
        Stage.load("ProbeScene", false);
        Stage.runFrames(1);
        const scene = findChild(main, "ProbeScene");
        verify(scene);
        const look = scene.item;
        compare(look.objectName, "look");
        compare(look.probe.objectName, "probe");
        compare(look.probe.look, look);
        compare(look.metrics, Stage.metrics);
    }

    function test_scenes_stack_in_load_order_and_unloading_one_keeps_the_other() {
        const main = show();
        Stage.load("ProbeScene", false);
        Stage.load("SecondProbeScene", true);
        Stage.runFrames(1);
        compare(findChild(main, "ProbeScene").z, 0);
        compare(findChild(main, "SecondProbeScene").z, 1);

        Stage.unload("ProbeScene");
        Stage.runFrames(1);
        compare(findChild(main, "ProbeScene"), null);
        const second = findChild(main, "SecondProbeScene");
        compare(second.z, 0);
        verify(second.item);
    }

    function test_a_scene_look_is_gone_before_its_components_are_destroyed() {
        show();
        Stage.load("ProbeScene", false);
        Stage.runFrames(1);
        Stage.load("SecondProbeScene", false);
        Stage.runFrames(1);
        compare(Stage.probesDiedBeforeTheirLook, 0);

        Stage.endEngine();
        compare(Stage.probesDiedBeforeTheirLook, 0);
    }

    function test_a_scene_without_a_look_shows_nothing_and_says_so_once() {
        const main = show();
        Stage.load("SceneWithoutLook", false);
        Stage.runFrames(1);
        Stage.load("SceneWithoutLook", false);
        Stage.runFrames(1);
        compare(findChild(main, "SceneWithoutLook").item, null);
        const reports = Stage.errors.filter(line => line.indexOf("SceneWithoutLook has no look") >= 0);
        compare(reports.length, 1);
    }
}
