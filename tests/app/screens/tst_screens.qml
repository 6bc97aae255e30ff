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
            // A test of another window size leaves the usual one behind it.
            stageWindow.width = 960;
            stageWindow.height = 540;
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
                { tag: "new products cancel", scenes: ["MainMenuScreen", "NewProductsOverlayScreen"], item: "cancelButton",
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
                { tag: "parents help", scenes: ["MainMenuScreen", "ParentalScreen"], item: "helpButton", loads: "PageOverlayScreen" },
                { tag: "parents privacy", scenes: ["MainMenuScreen", "ParentalScreen"], item: "imprintAndPrivacyButton",
                  loads: "PageOverlayScreen" },
                { tag: "page close", scenes: ["MainMenuScreen", "ParentalScreen"], first: "helpButton", top: "PageOverlayScreen",
                  item: "cancelButton", closes: "PageOverlayScreen" },
                { tag: "confirmation confirm", scenes: ["MainMenuScreen", "ParentalScreen"], first: "factoryResetButton",
                  top: "ConfirmationOverlayScreen", item: "confirmButton", loads: "LoadingScreen" },
                { tag: "confirmation cancel", scenes: ["MainMenuScreen", "ParentalScreen"], first: "updateTrainButton",
                  top: "ConfirmationOverlayScreen", item: "cancelButton", closes: "ConfirmationOverlayScreen" },
                { tag: "quit cancel", scenes: ["MainMenuScreen", "ReallyQuitScreen"], item: "cancelButton", closes: "ReallyQuitScreen" },
                { tag: "quit confirm", scenes: ["MainMenuScreen", "ReallyQuitScreen"], item: "confirmButton", quits: true },
                { tag: "play home", scenes: ["InGameScreen"], connects: true, item: "homeButton", loads: "ReallyDisconnectScreen" },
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
            if (data.connects)
                Stage.runFor(20);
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
            compare(Stage.openedUrls, [], "nothing opens outside the app");
            if (data.quits)
                compare(Stage.quitCount, 1);
            compare(Stage.errors, []);
        }

        // The dialogs, each as it is reached, with the buttons it shows: the way out and the way on.
        function dialogs() {
            return [
                { tag: "quit", scenes: ["MainMenuScreen", "ReallyQuitScreen"], wayOut: "cancelButton", wayOn: "confirmButton" },
                { tag: "disconnect", scenes: ["InGameScreen", "ReallyDisconnectScreen"], wayOut: "cancelButton", wayOn: "confirmButton" },
                { tag: "bluetooth error", scenes: ["LoadingScreen", "BluetoothErrorOverlayScreen"], wayOut: "homeButton", wayOn: "confirmButton",
                  text: "content" },
                { tag: "engine error", scenes: ["LoadingScreen", "EngineErrorOverlayScreen"], wayOut: "homeButton", wayOn: "confirmButton",
                  text: "content" },
                { tag: "engine lost", scenes: ["InGameScreen", "EngineErrorOverlayScreen"], wayOn: "confirmButton", text: "content" },
                { tag: "microphone error", scenes: ["InGameScreen", "MicrophoneErrorScreen"], wayOn: "confirmButton", text: "content" },
                { tag: "missing sounds", scenes: ["InGameScreen", "MissingPackageOverlayScreen"], wayOn: "confirmButton", text: "content" },
                { tag: "new products", scenes: ["MainMenuScreen", "NewProductsOverlayScreen"], wayOut: "cancelButton", wayOn: "confirmButton",
                  text: "body" },
                { tag: "product info", scenes: ["ProductInfoOverlayScreen"], wayOn: "confirmButton", text: "content" },
                { tag: "product details", scenes: ["MainMenuScreen", "ProductInfoDetailsOverlayScreen"], wayOn: "confirmButton", text: "content" },
                { tag: "permissions", scenes: ["PermissionsScreen"], wayOn: "confirmButton", text: "content" },
                { tag: "gate", scenes: ["MainMenuScreen", "ParentalCheckOverlayScreen"], wayOut: "cancelButton", parents: true, text: "content" },
                { tag: "parents' area", scenes: ["MainMenuScreen", "ParentalScreen"], wayOut: "cancelButton", parents: true },
                { tag: "reset question", scenes: ["MainMenuScreen", "ParentalScreen"], first: "factoryResetButton", top: "ConfirmationOverlayScreen",
                  wayOut: "cancelButton", wayOn: "confirmButton", parents: true, text: "content" },
                { tag: "update question", scenes: ["MainMenuScreen", "ParentalScreen"], first: "updateTrainButton", top: "ConfirmationOverlayScreen",
                  wayOut: "cancelButton", wayOn: "confirmButton", parents: true, text: "content" },
                { tag: "help page", scenes: ["MainMenuScreen", "ParentalScreen"], first: "helpButton", top: "PageOverlayScreen",
                  wayOut: "cancelButton", parents: true, text: "page" }
            ];
        }

        // The look of the dialog of this row, with its engine run into it.
        function showDialog(data) {
            const main = show(data.scenes);
            if (data.scenes[0] === "InGameScreen")
                Stage.runFor(20);
            if (data.first) {
                mouseClick(itemIn(main, data.scenes[data.scenes.length - 1], data.first));
                Stage.runFrames(3);
            }
            Stage.runFor(1);
            return findChild(main, data.top ?? data.scenes[data.scenes.length - 1]).item;
        }

        function test_every_dialog_keeps_the_way_out_left_and_the_way_on_right_at_one_size_data() {
            return dialogs();
        }

        function test_every_dialog_keeps_the_way_out_left_and_the_way_on_right_at_one_size(data) {
            const look = showDialog(data);
            const size = Theme.dialogMm(Stage.metrics, data.parents ? Theme.parentDialogButtonMm : Theme.dialogButtonMm);
            verify(size >= Theme.mm(Stage.metrics, data.parents ? Theme.parentTargetMm : Theme.childTargetMm));
            // Both places lie this far either side of the middle, on every dialog.
            const offset = size * 1.25;
            const places = [[data.wayOut, -offset], [data.wayOn, offset]];
            for (const [name, x] of places) {
                if (!name)
                    continue;
                const button = findChild(look, name);
                verify(button && button.visible, name + " shows");
                compare(button.width, size, name + " has the dialogs' size");
                compare(button.height, size);
                // The card grows to its size on the window's clock.
                tryVerify(() => Math.abs(button.mapToItem(look, button.width / 2, 0).x - (look.width / 2 + x)) < 1, 2000,
                          name + " stands in its place");
            }
        }

        function test_a_dialog_text_fits_its_card_or_scrolls_with_its_scroll_bar_shown_data() {
            const rows = [];
            for (const language of ["en", "de", "fr", "sv", "ja"]) {
                for (const dialog of dialogs()) {
                    if (dialog.text)
                        rows.push(Object.assign({}, dialog, { tag: dialog.tag + " " + language, language: language }));
                }
            }
            return rows;
        }

        function test_a_dialog_text_fits_its_card_or_scrolls_with_its_scroll_bar_shown(data) {
            Stage.setLanguage(data.language);
            const look = showDialog(data);
            const text = findChild(look, data.text);
            verify(text && text.visible && text.text !== "", data.text + " shows");
            // The text, its column, the scroll view's content, the scroll view.
            const scroll = text.parent.parent.parent;
            verify(scroll instanceof Flickable);
            const top = scroll.mapToItem(look, 0, 0).y;
            const bottom = top + scroll.height;
            verify(top >= 0 && bottom <= look.height + 1, "the body lies in the window");
            const textTop = text.mapToItem(look, 0, 0).y;
            const fits = textTop >= top - 1 && textTop + text.height <= bottom + 1;
            const sign = findChild(scroll, "scrollSign");
            verify(fits || (sign.visible && sign.opacity > 0 && scroll.contentHeight > scroll.height),
                   "the text fits, or its scroll bar shows: " + text.height + " in " + scroll.height);
            verify(text.font.pixelSize >= Math.floor(Theme.mm(Stage.metrics, Math.min(Theme.dialogLeastTextMm, Theme.pageTextMm))),
                   "the text is no smaller than the least size");
        }

        function test_the_help_page_shows_in_the_app_with_icons_and_hands_only_links_out_of_it_to_the_browser() {
            const main = show(["MainMenuScreen", "ParentalScreen"]);
            mouseClick(itemIn(main, "ParentalScreen", "helpButton"));
            Stage.runFrames(3);
            const page = itemIn(main, "PageOverlayScreen", "page");
            const screen = findChild(main, "PageOverlayScreen").item.screen;
            compare(screen.page, "pages/en/help.html");
            verify(page.text.indexOf('<img src="icons/retry.svg"') >= 0, page.text);
            compare(screen.iconPixels, Math.round(Theme.dialogMm(Stage.metrics, Theme.pageTextMm) * 1.6));
            verify(page.height > findChild(findChild(main, "PageOverlayScreen").item, "scroll").height, "the page scrolls");

            page.linkActivated("../en/privacy.html");
            compare(screen.page, "pages/en/privacy.html");
            compare(Stage.openedUrls, []);
            page.linkActivated("https://example.org/");
            compare(Stage.openedUrls, ["https://example.org/"]);
            verify(Stage.loadedScenes.indexOf("PageOverlayScreen") >= 0);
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

        // The play screen, connected, with its remote control shown; its look.
        function playWithRemoteControl() {
            const main = show(["InGameScreen"]);
            Stage.runFor(20);
            mouseClick(itemIn(main, "InGameScreen", "remoteControlButton"));
            Stage.runFor(1);
            const look = findChild(main, "InGameScreen").item;
            compare(look.remoteControl.isShown, true);
            // The show transition runs on the window's clock.
            tryCompare(findChild(look, "remoteControl"), "opacity", 1);
            tryVerify(() => findChild(look, "speedPanel").mapToItem(look, 0, 0).x + findChild(look, "speedPanel").width <= look.width + 1);
            return look;
        }

        // The centre of a lever position in the lever's coordinates.
        function positionCentre(look, state) {
            const rect = look.lever.stateRects[state];
            return Qt.point(rect.x + rect.width / 2, rect.y + rect.height / 2);
        }

        function test_a_tap_on_a_lever_position_glides_the_lever_there_data() {
            return [
                { tag: "forward 4", state: 0, speed: 99 },
                { tag: "forward 2", state: 2, speed: 45 },
                { tag: "backward 3", state: 7, speed: -76 }
            ];
        }

        function test_a_tap_on_a_lever_position_glides_the_lever_there(data) {
            const look = playWithRemoteControl();
            const main = look.parent.parent;
            mouseClick(findChild(look, "leverPosition" + data.state));
            Stage.runFor(1);
            compare(look.lever.state, data.state);
            compare(look.speedDisplay.speed, data.speed);
            const knob = findChild(look, "leverKnob");
            const lever = findChild(look, "lever");
            const centre = positionCentre(look, data.state);
            fuzzyCompare(knob.y + knob.height / 2, centre.y, 1);
            compare(findChild(look, "tensDigit").text, String(Math.floor(Math.abs(data.speed) / 10)));
            compare(findChild(look, "onesDigit").text, String(Math.abs(data.speed) % 10));
            compare(findChild(look, "arrowUp").lit, data.speed > 0);
            compare(findChild(look, "arrowDown").lit, data.speed < 0);
        }

        function test_dragging_the_lever_moves_it_to_the_position_let_go_on_data() {
            return [
                { tag: "neutral to forward 4", from: 4, to: 0 },
                { tag: "neutral to backward 2", from: 4, to: 6 },
                { tag: "forward 1 to backward 4", from: 3, to: 8 },
                { tag: "again from where the last drag let go", from: 4, to: 0, then: 6 }
            ];
        }

        function test_dragging_the_lever_moves_it_to_the_position_let_go_on(data) {
            const look = playWithRemoteControl();
            const lever = findChild(look, "lever");
            if (data.from !== 4) {
                mouseClick(findChild(look, "leverPosition" + data.from));
                Stage.runFor(1);
            }
            const from = positionCentre(look, data.from);
            const to = positionCentre(look, data.to);
            mousePress(lever, from.x, from.y);
            // The state follows the knob one move behind: moves as small as a finger's.
            const steps = 24;
            for (let step = 1; step <= steps; ++step)
                mouseMove(lever, from.x, from.y + (to.y - from.y) * step / steps, -1, Qt.LeftButton);
            verify(look.lever.state !== data.from || data.to === data.from, "the state follows the drag");
            mouseRelease(lever, to.x, to.y);
            Stage.runFor(1);
            compare(look.lever.state, data.to);
            if (data.then === undefined)
                return;
            const last = positionCentre(look, data.then);
            mousePress(lever, to.x, to.y);
            for (let step = 1; step <= steps; ++step)
                mouseMove(lever, to.x, to.y + (last.y - to.y) * step / steps, -1, Qt.LeftButton);
            mouseRelease(lever, last.x, last.y);
            Stage.runFor(1);
            compare(look.lever.state, data.then);
        }

        function test_a_cancelled_drag_lets_the_lever_snap_to_its_state() {
            const look = playWithRemoteControl();
            const lever = findChild(look, "lever");
            const from = positionCentre(look, 4);
            // Between two positions, so that only a snap puts the knob on one.
            const to = Qt.point(from.x, positionCentre(look, 1).y * 0.7 + positionCentre(look, 2).y * 0.3);
            mousePress(lever, from.x, from.y);
            for (let step = 1; step <= 8; ++step)
                mouseMove(lever, from.x, from.y + (to.y - from.y) * step / 8, -1, Qt.LeftButton);
            verify(look.lever.state < 4, "the state follows the drag");
            // Blocking the panel's input takes the grab from the lever's position.
            findChild(look, "speedPanel").enabled = false;
            Stage.runFor(1);
            findChild(look, "speedPanel").enabled = Qt.binding(() => look.speedPanel.interactable);
            mouseRelease(lever, to.x, to.y);
            Stage.runFor(1);
            verify(look.lever.interactable, "the lever takes input again");
            const knob = findChild(look, "leverKnob");
            fuzzyCompare(knob.y + knob.height / 2, positionCentre(look, look.lever.state).y, 1);
            // A new drag begins: the last one was ended.
            const state = look.lever.state;
            const next = positionCentre(look, state);
            mousePress(lever, next.x, next.y);
            for (let step = 1; step <= 8; ++step)
                mouseMove(lever, next.x, next.y + lever.height * step / 16, -1, Qt.LeftButton);
            mouseRelease(lever, next.x, next.y + lever.height / 2);
            Stage.runFor(1);
            verify(look.lever.state > state, "the next drag moves the lever");
            compare(Stage.errors, []);
        }

        function test_the_light_buttons_send_their_colour_and_the_toggle_switches_it() {
            const look = playWithRemoteControl();
            const toggle = findChild(look, "lightToggleButton");
            mouseClick(toggle);
            compare(look.lightPanel.isOn, false, "no colour chosen: the toggle does nothing");
            mouseClick(findChild(look, "lightColourBlue"));
            compare(look.lightPanel.selectedColor, "Blue");
            compare(look.lightPanel.isOn, true);
            tryVerify(() => Qt.colorEqual(findChild(look, "lightGlow").color, Theme.lightColour("Blue")), 2000, "the engine shines blue");
            mouseClick(toggle);
            compare(look.lightPanel.isOn, false);
            verify(!look.lightPanel.pictureLit);
            mouseClick(toggle);
            compare(look.lightPanel.isOn, true);
        }

        function test_hiding_the_remote_control_puts_the_lever_to_neutral() {
            const look = playWithRemoteControl();
            mouseClick(findChild(look, "leverPosition2"));
            Stage.runFor(1);
            compare(look.lever.state, 2);
            mouseClick(findChild(look, "remoteControlButton"));
            Stage.runFor(1);
            compare(look.remoteControl.isShown, false);
            compare(look.lever.state, 4);
            compare(look.speedDisplay.speed, 0);
            tryCompare(findChild(look, "remoteControl"), "visible", false);
        }

        function test_a_drag_ends_when_the_link_drops_or_the_remote_control_hides_data() {
            return [
                { tag: "the link drops", end: look => Stage.dropLink() },
                { tag: "the remote control hides", end: look => { look.remoteControl.isShown = false; } }
            ];
        }

        function test_a_drag_ends_when_the_link_drops_or_the_remote_control_hides(data) {
            const look = playWithRemoteControl();
            const lever = findChild(look, "lever");
            const from = positionCentre(look, 4);
            const to = positionCentre(look, 2);
            mousePress(lever, from.x, from.y);
            for (let step = 1; step <= 12; ++step)
                mouseMove(lever, from.x, from.y + (to.y - from.y) * step / 12, -1, Qt.LeftButton);
            verify(look.lever.state < 4, "the state follows the drag");
            data.end(look);
            Stage.runFor(1);
            // The finger goes on to the top before it lets go.
            const top = positionCentre(look, 0);
            for (let step = 1; step <= 12; ++step)
                mouseMove(lever, to.x, to.y + (top.y - to.y) * step / 12, -1, Qt.LeftButton);
            mouseRelease(lever, top.x, top.y);
            Stage.runFor(1);
            compare(look.lever.state, 4);
            compare(look.speedDisplay.speed, 0);
            const knob = findChild(look, "leverKnob");
            fuzzyCompare(knob.y + knob.height / 2, positionCentre(look, 4).y, 1);
        }

        function test_while_speed_changes_wait_the_lever_and_the_engine_show_the_train_busy() {
            const look = playWithRemoteControl();
            const leverBusy = findChild(look, "leverBusy");
            const engineBusy = findChild(look, "engineBusy");
            verify(!leverBusy.visible && !engineBusy.visible);
            Stage.holdBackFollowingMessages(3);
            Stage.runFrames(2);
            verify(look.speedPanel.trainBusy);
            tryVerify(() => leverBusy.visible && engineBusy.visible, 2000, "both show the sound badge");
            Stage.runFor(4);
            verify(!look.speedPanel.trainBusy);
            tryVerify(() => !leverBusy.visible && !engineBusy.visible, 2000, "the badges go");
        }

        function test_the_tutorial_shows_its_steps_one_after_another_and_ends() {
            Stage.reset(stageWindow.width, stageWindow.height, true);
            const main = show(["InGameScreen"]);
            Stage.runFor(2);
            const look = findChild(main, "InGameScreen").item;
            verify(findChild(look, "tutorial").visible);
            for (let step = 0; step < 3; ++step) {
                const card = findChild(look, "tutorialStep" + step);
                verify(card.visible, "step " + step + " shows");
                const hole = findChild(look, "tutorialCutOut");
                const mask = look.tutorial.maskRect;
                fuzzyCompare(hole.x, mask.x, 1);
                fuzzyCompare(hole.y, mask.y, 1);
                fuzzyCompare(hole.width, mask.width, 1);
                fuzzyCompare(hole.height, mask.height, 1);
                // The cut-out frames the control the step explains; the card covers none of it
                // and stays in the window.
                const control = rectIn(look, findChild(look, look.tutorial.steps[step].explainedItem));
                const cutOut = rectIn(look, hole);
                verify(control.width > 0 && control.height > 0, "step " + step + " explains a control that shows");
                verify(cutOut.x <= control.x && cutOut.y <= control.y && cutOut.x + cutOut.width >= control.x + control.width
                       && cutOut.y + cutOut.height >= control.y + control.height, "the cut-out frames the control of step " + step);
                const placed = rectIn(look, card);
                verify(!overlap(placed, cutOut), "the card of step " + step + " is beside the cut-out");
                verify(placed.x >= 0 && placed.y >= 0 && placed.x + placed.width <= look.width && placed.y + placed.height <= look.height,
                       "the card of step " + step + " stays in the window");
                mouseClick(findChild(look, "tutorialNextButton" + step));
                Stage.runFrames(2);
            }
            verify(!findChild(look, "tutorial").visible);
        }

        // The rectangle of an item in the look's coordinates.
        function rectIn(look, item) {
            const corner = item.mapToItem(look, 0, 0);
            return Qt.rect(corner.x, corner.y, item.width, item.height);
        }

        function overlap(a, b) {
            return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
        }

        // No two of the shown controls cover each other.
        function verifyApart(look, names) {
            const shown = names.map(name => findChild(look, name)).filter(item => item && item.visible && item.opacity > 0);
            for (let i = 0; i < shown.length; ++i) {
                for (let j = i + 1; j < shown.length; ++j)
                    verify(!overlap(rectIn(look, shown[i]), rectIn(look, shown[j])), shown[i].objectName + " clear of " + shown[j].objectName);
            }
        }

        function test_the_mode_button_zooms_between_the_landscape_and_the_chosen_toy_data() {
            return [
                { tag: "phone", width: 960, height: 540 },
                { tag: "long phone", width: 1200, height: 540 },
                { tag: "squarer window", width: 800, height: 600 }
            ];
        }

        function test_the_mode_button_zooms_between_the_landscape_and_the_chosen_toy(data) {
            stageWindow.width = data.width;
            stageWindow.height = data.height;
            Stage.reset(data.width, data.height);
            const main = show(["InGameScreen"]);
            Stage.runFor(20);
            const look = findChild(main, "InGameScreen").item;
            const frame = ["homeButton", "header", "recordButton"];
            verify(findChild(look, "skinScene").visible);
            verify(!findChild(look, "gallery").visible);
            verify(!findChild(look, "carousel").visible);
            verify(findChild(look, "skinButton0").visible);
            verifyApart(look, frame.concat(["skinButtons"]));

            look.toySelection.tapToy(1);
            mouseClick(itemIn(main, "InGameScreen", "modeButton"));
            compare(look.header.mode, "SoundExpert");
            // The zoom runs on the window's clock.
            tryCompare(findChild(look, "gallery"), "opacity", 1, 3000);
            tryVerify(() => !findChild(look, "skinScene").visible, 3000);
            verify(findChild(look, "carousel").visible);
            verify(!findChild(look, "skinButtons").visible);
            verify(findChild(look, "stationSoundButton6").visible);
            verify(!findChild(look, "stationSoundButton7").visible, "no recording for the station yet");
            verify(waitForItemPolished(findChild(look, "expertSounds")));
            verifyApart(look, frame.concat(["expertSounds", "carousel"]));
            for (const name of ["stationSoundButton0", "toy1", "leftArrow"])
                verify(findChild(look, name).width >= Theme.mm(Stage.metrics, Theme.childTargetMm), name + " is a child's target");

            mouseClick(itemIn(main, "InGameScreen", "modeButton"));
            compare(look.header.mode, "SoundSkins");
            tryCompare(findChild(look, "skinScene"), "opacity", 1, 3000);
            tryVerify(() => !findChild(look, "gallery").visible && !findChild(look, "carousel").visible, 3000);
            verify(findChild(look, "skinButton0").visible);
        }

        function test_both_views_zoom_round_the_chosen_toys_place_in_the_landscape() {
            const main = show(["InGameScreen"]);
            Stage.runFor(20);
            const look = findChild(main, "InGameScreen").item;
            look.toySelection.tapToy(7);
            const background = findChild(look, "skinModeBackground");
            const place = look.skinModeHighlighting.toyPlace(7);
            const expected = background.mapToItem(look, place.x * background.width, place.y * background.height);
            const origin = findChild(look, "content").mapToItem(look, look.zoomOrigin.x, look.zoomOrigin.y);
            fuzzyCompare(origin.x, expected.x, 1);
            fuzzyCompare(origin.y, expected.y, 1);
        }

        // The label of a parents' option: its one text.
        function labelOf(option) {
            for (let i = 0; i < option.children.length; ++i) {
                const child = option.children[i];
                if (child.text !== undefined && child.truncated !== undefined)
                    return child;
            }
            return null;
        }

        // Where an item is drawn in `look`, its size scaled with what holds it (a card that grows in).
        function drawnIn(look, item) {
            const from = item.mapToItem(look, 0, 0);
            const to = item.mapToItem(look, item.width, item.height);
            return Qt.rect(from.x, from.y, to.x - from.x, to.y - from.y);
        }

        function within(inner, outer) {
            return inner.x >= outer.x - 0.5 && inner.y >= outer.y - 0.5 && inner.x + inner.width <= outer.x + outer.width + 0.5 &&
                   inner.y + inner.height <= outer.y + outer.height + 0.5;
        }

        readonly property var parentsOptions: ["imprintAndPrivacyButton", "helpButton", "factoryResetButton", "updateTrainButton",
                                               "productInfoButton"]

        // The parents' area in this language and window, laid out.
        function showParents(data) {
            stageWindow.width = data.width;
            stageWindow.height = data.height;
            Stage.reset(data.width, data.height);
            Stage.setLanguage(data.language);
            const main = show(["MainMenuScreen", "ParentalScreen"]);
            const look = findChild(main, "ParentalScreen").item;
            const scroll = itemIn(main, "ParentalScreen", "optionsScroll");
            // The options' column is laid out when the window is next drawn, and the card round it.
            tryVerify(() => scroll.contentHeight > 0 && scroll.height > 0, 2000, "the options laid out");
            return look;
        }

        function test_the_parents_options_show_whole_above_the_cards_trim_data() {
            return ["en", "de", "fr", "sv", "ja"].reduce((rows, language) => rows.concat([
                { tag: language + " phone", language: language, width: 960, height: 540 },
                { tag: language + " long phone", language: language, width: 1200, height: 540 }
            ]), []);
        }

        function test_the_parents_options_show_whole_above_the_cards_trim(data) {
            const look = showParents(data);
            const scroll = findChild(look, "optionsScroll");
            verify(!scroll.overflows, "the options fit without scrolling");
            verify(!findChild(look, "optionsScrollIndicator").visible, "no indicator without scrolling");
            for (const name of parentsOptions) {
                const option = findChild(look, name);
                verify(within(drawnIn(look, option), drawnIn(look, scroll)), name + " whole above the trim");
                verify(option.height >= Stage.metrics.pixelsPerMm * 9 - 0.5, name + " at least 9 mm high");
                const label = labelOf(option);
                verify(!label.truncated, name + ": " + label.text + " whole");
                verify(label.contentWidth <= label.width + 1, name + ": " + label.text + " within its room");
            }
            const headline = findChild(look, "parentsHeadline");
            verify(!headline.truncated && headline.contentWidth <= headline.width + 1, "the headline whole");
            verify(within(drawnIn(look, headline), drawnIn(look, scroll.parent)), "the headline inside the card's trim");
            const cross = findChild(look, "cancelButton");
            verify(!overlap(drawnIn(look, headline), drawnIn(look, cross)), "the headline clear of the cross");
            for (const name of parentsOptions)
                verify(!overlap(drawnIn(look, findChild(look, name)), drawnIn(look, cross)), name + " clear of the cross");
            Stage.setLanguage("en");
        }

        Component {
            id: markedOption

            ParentalOption {
                marked: true
            }
        }

        function test_the_new_products_star_shows_beside_the_whole_update_label_data() {
            return test_the_parents_options_show_whole_above_the_cards_trim_data();
        }

        function test_the_new_products_star_shows_beside_the_whole_update_label(data) {
            const look = showParents(data);
            const options = findChild(look, "updateTrainButton").parent.parent;
            // The update option as the first visit after new products shows it, with all the room it has.
            const option = createTemporaryObject(markedOption, options, {
                button: look.screen.updateTrainButton, metrics: Stage.metrics, maximumWidth: options.width
            });
            const star = findChild(option, "newProductsAvailable");
            verify(star && star.visible, "the star shows");
            const disc = drawnIn(option, star.parent);
            verify(within(disc, Qt.rect(0, 0, option.width, option.height)), "the star inside its option");
            verify(disc.width >= Stage.metrics.pixelsPerMm * 6, "the star big enough to see");
            const label = labelOf(option);
            verify(!label.truncated, label.text + " whole");
            verify(label.x + label.contentWidth <= disc.x, "the label ends before the star");
            verify(label.font.pixelSize >= Stage.metrics.pixelsPerMm * 2.5, "the label readable");
            Stage.setLanguage("en");
        }

        function test_parents_options_too_many_for_the_card_scroll_and_show_an_indicator() {
            const main = show(["MainMenuScreen", "ParentalScreen"]);
            const look = findChild(main, "ParentalScreen").item;
            look.height = look.height * 0.7;
            const scroll = itemIn(main, "ParentalScreen", "optionsScroll");
            tryVerify(() => scroll.contentHeight > 0 && scroll.height > 0, 2000, "the options laid out");
            verify(scroll.overflows, "content " + scroll.contentHeight + " in " + scroll.height);
            verify(scroll.interactive);
            const indicator = findChild(look, "optionsScrollIndicator");
            verify(indicator.visible && indicator.width > 0 && indicator.contentItem.height > 0, "the indicator shows");
            const options = findChild(look, "imprintAndPrivacyButton").parent.parent;
            verify(drawnIn(look, options).x + drawnIn(look, options).width <= drawnIn(look, indicator).x, "the options clear of the indicator");
            const last = findChild(look, "productInfoButton");
            verify(!within(drawnIn(look, last), drawnIn(look, scroll)), "the last option reaches below the card's edge");
            scroll.contentY = scroll.contentHeight - scroll.height;
            verify(within(drawnIn(look, last), drawnIn(look, scroll)), "scrolled to, it shows whole");
        }

        function test_what_the_parents_asked_for_ends_on_the_play_screen_with_a_button_back_data() {
            return [
                { tag: "factory reset", option: "factoryResetButton", panel: "resetResult", button: "resetResultButton" },
                { tag: "content update", option: "updateTrainButton", panel: "updateView", button: "updateBackButton" }
            ];
        }

        function test_what_the_parents_asked_for_ends_on_the_play_screen_with_a_button_back(data) {
            const main = show(["MainMenuScreen", "ParentalScreen"]);
            mouseClick(itemIn(main, "ParentalScreen", data.option));
            Stage.runFrames(3);
            mouseClick(itemIn(main, "ConfirmationOverlayScreen", "confirmButton"));
            Stage.runFor(20);
            const look = findChild(main, "InGameScreen").item;
            verify(look, "the play screen shows");
            const panel = findChild(look, data.panel);
            verify(panel.visible, data.panel + " shows");
            for (let second = 0; second < 120 && !findChild(look, data.button).visible; ++second)
                Stage.runFor(1);
            const button = findChild(look, data.button);
            verify(button.visible, data.button + " shows");
            mouseClick(button);
            Stage.runFrames(2);
            verify(!panel.visible, data.panel + " closed");
            compare(Stage.errors, []);
        }
    }
}
