import QtQuick
import QtTest
import ToyTrain
import ToyTrainTest

// The window the scenes show in (a test case itself does not show).
Item {
    id: stageWindow

    width: 960
    height: 540

    Component {
        id: window

        Main {
            anchors.fill: parent
        }
    }

    TestCase {
        id: testCase

        name: "ScreenLooks"
        when: windowShown

        function init() {
            Stage.reset(stageWindow.width, stageWindow.height);
        }

        function cleanup() {
            compare(Stage.qmlWarnings, []);
        }

        // The window with these scenes loaded in this order, after the frames that build them.
        function show(scenes) {
            const main = createTemporaryObject(window, stageWindow, { host: Stage.host, metrics: Stage.metrics });
            scenes.forEach((scene, index) => Stage.load(scene, index > 0));
            Stage.runFrames(2);
            return main;
        }

        // The item of that name in the topmost scene of that name.
        function itemIn(main, scene, name) {
            const look = findChild(main, scene);
            verify(look, scene + " shows");
            verify(look.item, scene + " has its look");
            const item = findChild(look.item, name);
            verify(item, name + " is in " + scene);
            verify(item.visible, name + " shows");
            // Rows and columns place their items when the window is next drawn.
            verify(waitForItemPolished(item.parent));
            return item;
        }

        function test_a_tap_reaches_its_screen_data() {
            return [
                { tag: "menu play", scenes: ["MainMenuScreen"], item: "playButton", loads: "LoadingScreen" },
                { tag: "menu parents", scenes: ["MainMenuScreen"], item: "parentalGateButton", loads: "ParentalCheckOverlayScreen" },
                { tag: "menu info", scenes: ["MainMenuScreen"], item: "infoButton", loads: "ProductInfoDetailsOverlayScreen" },
                { tag: "menu exit", scenes: ["MainMenuScreen"], item: "exitButton", loads: "ReallyQuitScreen" },
                { tag: "product info confirm", scenes: ["ProductInfoOverlayScreen"], item: "confirmButton", loads: "MainMenuScreen" },
                { tag: "product details confirm", scenes: ["MainMenuScreen", "ProductInfoDetailsOverlayScreen"], item: "confirmButton",
                  closes: "ProductInfoDetailsOverlayScreen" },
                { tag: "new products confirm", scenes: ["MainMenuScreen", "NewProductsOverlayScreen"], item: "confirmButton",
                  closes: "NewProductsOverlayScreen" },
                { tag: "gate cancel", scenes: ["MainMenuScreen", "ParentalCheckOverlayScreen"], item: "cancelButton",
                  closes: "ParentalCheckOverlayScreen" },
                { tag: "parents close", scenes: ["MainMenuScreen", "ParentalScreen"], item: "cancelButton", closes: "ParentalScreen" },
                { tag: "parents factory reset", scenes: ["MainMenuScreen", "ParentalScreen"], item: "factoryResetButton",
                  loads: "ConfirmationOverlayScreen" },
                { tag: "parents update", scenes: ["MainMenuScreen", "ParentalScreen"], item: "updateTrainButton",
                  loads: "ConfirmationOverlayScreen" },
                { tag: "parents product info", scenes: ["MainMenuScreen", "ParentalScreen"], item: "productInfoButton",
                  loads: "ProductInfoDetailsOverlayScreen" },
                { tag: "parents help", scenes: ["MainMenuScreen", "ParentalScreen"], item: "helpButton", opensPage: true },
                { tag: "parents privacy", scenes: ["MainMenuScreen", "ParentalScreen"], item: "imprintAndPrivacyButton", opensPage: true },
                { tag: "confirmation confirm", scenes: ["MainMenuScreen", "ParentalScreen"], first: "factoryResetButton",
                  top: "ConfirmationOverlayScreen", item: "confirmButton", loads: "LoadingScreen" },
                { tag: "confirmation cancel", scenes: ["MainMenuScreen", "ParentalScreen"], first: "updateTrainButton",
                  top: "ConfirmationOverlayScreen", item: "cancelButton", closes: "ConfirmationOverlayScreen" },
                { tag: "quit cancel", scenes: ["MainMenuScreen", "ReallyQuitScreen"], item: "cancelButton", closes: "ReallyQuitScreen" },
                { tag: "quit confirm", scenes: ["MainMenuScreen", "ReallyQuitScreen"], item: "confirmButton", quits: true },
                { tag: "play home", scenes: ["InGameScreen"], item: "homeButton", loads: "ReallyDisconnectScreen" },
                { tag: "disconnect cancel", scenes: ["InGameScreen", "ReallyDisconnectScreen"], item: "cancelButton",
                  closes: "ReallyDisconnectScreen" },
                { tag: "disconnect confirm", scenes: ["InGameScreen", "ReallyDisconnectScreen"], item: "confirmButton", loads: "MainMenuScreen" },
                { tag: "bluetooth error retry", scenes: ["LoadingScreen", "BluetoothErrorOverlayScreen"], item: "confirmButton",
                  closes: "BluetoothErrorOverlayScreen" },
                { tag: "bluetooth error home", scenes: ["LoadingScreen", "BluetoothErrorOverlayScreen"], item: "homeButton",
                  loads: "MainMenuScreen" },
                { tag: "engine error retry", scenes: ["LoadingScreen", "EngineErrorOverlayScreen"], item: "confirmButton",
                  closes: "EngineErrorOverlayScreen" },
                { tag: "engine error home", scenes: ["LoadingScreen", "EngineErrorOverlayScreen"], item: "homeButton", loads: "MainMenuScreen" },
                { tag: "engine error leave", scenes: ["InGameScreen", "EngineErrorOverlayScreen"], item: "confirmButton",
                  closes: "EngineErrorOverlayScreen" },
                { tag: "microphone error confirm", scenes: ["InGameScreen", "MicrophoneErrorScreen"], item: "confirmButton",
                  closes: "MicrophoneErrorScreen" },
                { tag: "missing package confirm", scenes: ["InGameScreen", "MissingPackageOverlayScreen"], item: "confirmButton",
                  closes: "MissingPackageOverlayScreen" }
            ];
        }

        function test_a_tap_reaches_its_screen(data) {
            const main = show(data.scenes);
            if (data.first) {
                mouseClick(itemIn(main, data.scenes[data.scenes.length - 1], data.first));
                Stage.runFrames(3);
            }
            const item = itemIn(main, data.top ?? data.scenes[data.scenes.length - 1], data.item);

            mouseClick(item);
            Stage.runFrames(3);

            if (data.loads)
                verify(Stage.loadedScenes.indexOf(data.loads) >= 0, data.loads + " loaded: " + Stage.loadedScenes);
            if (data.closes)
                verify(Stage.loadedScenes.indexOf(data.closes) < 0, data.closes + " closed: " + Stage.loadedScenes);
            if (data.opensPage)
                compare(Stage.openedUrls.length, 1);
            if (data.quits)
                compare(Stage.quitCount, 1);
            compare(Stage.errors, []);
        }

        function test_holding_the_signal_light_opens_the_parents_area_and_letting_go_early_does_not() {
            const main = show(["MainMenuScreen", "ParentalCheckOverlayScreen"]);
            const light = itemIn(main, "ParentalCheckOverlayScreen", "signalLight");

            mousePress(light);
            Stage.runFor(1.5);
            mouseRelease(light);
            Stage.runFor(2);
            compare(Stage.played("sound_tap"), 1);
            verify(Stage.loadedScenes.indexOf("ParentalScreen") < 0);

            mousePress(light);
            Stage.runFor(3.2);
            mouseRelease(main);
            verify(Stage.loadedScenes.indexOf("ParentalScreen") >= 0, "loaded: " + Stage.loadedScenes);
            verify(Stage.loadedScenes.indexOf("ParentalCheckOverlayScreen") < 0);
        }

        function test_the_play_screen_is_reached_from_the_menu_and_shows_the_lamp() {
            const main = show(["MainMenuScreen"]);
            mouseClick(itemIn(main, "MainMenuScreen", "playButton"));
            Stage.runFrames(3);
            verify(itemIn(main, "LoadingScreen", "lamp"));
            Stage.runFor(20);
            verify(Stage.loadedScenes.indexOf("InGameScreen") >= 0, "loaded: " + Stage.loadedScenes);
            compare(itemIn(main, "InGameScreen", "lamp").colour, "green");
        }
    }
}
