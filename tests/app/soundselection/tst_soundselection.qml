import QtQuick
import QtTest
import ToyTrain
import ToyTrainTest

// The window the looks show in (a test case itself does not show).
Item {
    id: stageWindow

    width: 960
    height: 540

    Component {
        id: carouselLook

        ToyCarousel {
            width: stageWindow.width
            height: stageWindow.height * 0.3
        }
    }

    Component {
        id: galleryLook

        ToyPictureStrip {
            anchors.fill: parent
        }
    }

    Component {
        id: highlightLook

        SkinHighlight {
            anchors.fill: parent
        }
    }

    Component {
        id: skinButtonsLook

        SkinButtons {
        }
    }

    Component {
        id: toySoundButtonsLook

        ToySoundButtons {
        }
    }

    Component {
        id: stationSoundButtonsLook

        StationSoundButtons {
        }
    }

    Component {
        id: recordButtonLook

        RecordButton {
        }
    }

    Component {
        id: applyButtonLook

        ApplyRecordingButton {
        }
    }

    Component {
        id: statusLook

        RecordingStatus {
        }
    }

    TestCase {
        id: testCase

        name: "SoundSelectionLooks"
        when: windowShown

        function init() {
            // A look that warns (a binding to a missing property, a failed assignment) fails.
            failOnWarning(/\.qml:/);
            Stage.reset(stageWindow.width, stageWindow.height);
        }

        function carousel() {
            const look = createTemporaryObject(carouselLook, stageWindow, { carousel: Stage.carousel, metrics: Stage.metrics });
            Stage.runFrames(1);
            return look;
        }

        // The carousel's toy at that index, shown.
        function toy(look, index) {
            const item = findChild(look, "toy" + index);
            verify(item, "toy " + index + " shows");
            return item;
        }

        // How far the toy at that index is from the carousel's middle, in window pixels.
        function offCentre(look, index) {
            const item = toy(look, index);
            return item.mapToItem(look, item.width / 2, 0).x - look.width / 2;
        }

        function test_holding_the_record_button_reports_the_press_after_a_fifth_of_a_second_and_the_release() {
            const look = createTemporaryObject(recordButtonLook, stageWindow, { button: Stage.recordButton, metrics: Stage.metrics });
            verify(look.width >= Theme.mm(Stage.metrics, Theme.childTargetMm));
            mousePress(look);
            Stage.runFor(0.15);
            compare(Stage.pointerDowns, 0);
            Stage.runFor(0.1);
            compare(Stage.pointerDowns, 1);
            compare(Stage.pointerUps, 0);
            mouseRelease(look);
            compare(Stage.pointerUps, 1);
        }

        function test_a_quick_tap_on_the_record_button_reports_only_the_release() {
            const look = createTemporaryObject(recordButtonLook, stageWindow, { button: Stage.recordButton, metrics: Stage.metrics });
            mouseClick(look);
            Stage.runFor(0.5);
            compare(Stage.pointerDowns, 0);
            compare(Stage.pointerUps, 1);
        }

        function test_a_finger_sliding_off_the_record_button_before_the_press_counts_starts_no_take() {
            const look = createTemporaryObject(recordButtonLook, stageWindow, { button: Stage.recordButton, metrics: Stage.metrics });
            mousePress(look, look.width / 2, look.height / 2);
            Stage.runFor(0.1);
            mouseMove(look, look.width / 2 + look.width / 3, look.height / 2);
            Stage.runFor(0.3);
            compare(Stage.pointerDowns, 0);
            mouseRelease(look, look.width / 2 + look.width / 3, look.height / 2);
            compare(Stage.pointerUps, 1);
        }

        function test_the_record_button_shows_the_take_filling_its_ring() {
            const look = createTemporaryObject(recordButtonLook, stageWindow, { button: Stage.recordButton, metrics: Stage.metrics });
            verify(!look.recording);
            Stage.showRecording(true, 0.25);
            verify(look.recording);
            compare(Stage.recordButton.fillAmount, 0.25);
            Stage.showRecording(false, 0);
            verify(!look.recording);
        }

        function test_a_drag_moves_the_strip_through_the_carousel_and_the_release_snaps_to_a_toy() {
            const look = carousel();
            const spacing = offCentre(look, 1) - offCentre(look, 0);
            verify(spacing > 0);
            const y = look.height / 2;
            mousePress(look, look.width / 2, y);
            for (let step = 1; step <= 10; ++step)
                mouseMove(look, look.width / 2 - step * spacing * 0.22, y);
            verify(Stage.carouselStripX < 0, "the strip follows the finger");
            fuzzyCompare(offCentre(look, 0), -2.2 * spacing, spacing * 0.05);
            mouseRelease(look, look.width / 2 - 2.2 * spacing, y);
            Stage.runFrames(90);
            compare(Stage.carousel.selectedButtonIndex, 2);
            compare(Stage.targetSelection.selectedSoundTarget, "Celebrate");
            fuzzyCompare(offCentre(look, 2), 0, 1);
            verify(toy(look, 2).width > toy(look, 1).width, "the chosen toy is bigger");
        }

        function test_taps_and_arrows_choose_a_toy_data() {
            return [
                { tag: "tap on the station", tap: "toy1", index: 1, target: "Station" },
                { tag: "tap on the dusk tunnel", tap: "toy14", index: 14, target: "DuskTunnel" },
                { tag: "left arrow from the first toy", tap: "leftArrow", index: 14, target: "DuskTunnel" },
                { tag: "right arrow", tap: "rightArrow", index: 1, target: "Station" }
            ];
        }

        function test_taps_and_arrows_choose_a_toy(data) {
            const look = carousel();
            const item = findChild(look, data.tap);
            verify(item);
            verify(item.width >= Theme.mm(Stage.metrics, Theme.childTargetMm), data.tap + " is a child's target");
            mouseClick(item);
            compare(Stage.carousel.selectedButtonIndex, data.index);
            compare(Stage.targetSelection.selectedSoundTarget, data.target);
            Stage.runFrames(90);
            fuzzyCompare(offCentre(look, data.index), 0, 1);
        }

        function test_a_swipe_of_the_gallery_chooses_the_next_toy_data() {
            return [
                { tag: "to the left", swipe: -0.3, index: 1, target: "Station" },
                { tag: "to the right", swipe: 0.3, index: 14, target: "DuskTunnel" },
                { tag: "too short", swipe: -0.05, index: 0, target: "Forward" }
            ];
        }

        function test_a_swipe_of_the_gallery_chooses_the_next_toy(data) {
            const look = createTemporaryObject(galleryLook, stageWindow,
                                               { gallery: Stage.gallery, fitter: Stage.fitter });
            Stage.runFrames(3);
            compare(Stage.fitter.parentSize, Qt.size(look.width, look.height));
            const picture = findChild(look, "picture0");
            fuzzyCompare(picture.x + picture.width / 2, look.width / 2, 1);
            mouseDrag(look, look.width / 2, look.height / 2, data.swipe * look.width, 0);
            Stage.runFrames(30);
            compare(Stage.gallery.selectedImageIndex, data.index);
            compare(Stage.carousel.selectedButtonIndex, data.index);
            compare(Stage.targetSelection.selectedSoundTarget, data.target);
            const shown = findChild(look, "picture" + data.index);
            fuzzyCompare(shown.x + shown.width / 2, look.width / 2, 1);
        }

        function test_the_pictures_darken_while_a_moonlit_toy_is_in_the_middle() {
            const look = createTemporaryObject(galleryLook, stageWindow,
                                               { gallery: Stage.gallery, fitter: Stage.fitter });
            const background = findChild(look, "background");
            Stage.runFrames(30);
            compare(background.color, Qt.color("white"));
            Stage.carousel.tapToy(13);
            Stage.runFrames(30);
            compare(background.color, Qt.color("black"));
            compare(findChild(look, "picture13").children[0].opacity, 1);
        }

        function test_the_skin_highlight_shows_each_toy_as_the_highlighting_fades_it() {
            const look = createTemporaryObject(highlightLook, stageWindow, { highlighting: Stage.highlighting });
            // The toy pictures' look reports the space to the fitter both looks share.
            Stage.fitter.parentSize = Qt.size(look.width, look.height);
            Stage.runFrames(3);
            const background = findChild(look, "skinModeBackground");
            compare(background.source, Theme.picture("skinmode/background"));
            compare(background.width, Stage.highlighting.pictureSize.width);
            compare(background.height, Stage.highlighting.pictureSize.height);
            const picture = findChild(look, "highlightPicture");
            verify(!picture.parent.visible, "nothing lights up before a skin is picked");
            Stage.highlighting.playHighlightAnimationForSkin(4);
            Stage.runFor(0.1);
            verify(picture.parent.visible);
            compare(picture.source, Theme.picture(Stage.highlighting.highlightPicture));
            verify(Stage.highlighting.highlightAlpha > 0.2, "the first toy fades in");
            compare(picture.parent.opacity, Stage.highlighting.highlightAlpha);
            // The light-up covers the whole landscape, exactly over it, round the look's middle.
            compare(picture.mapToItem(look, 0, 0), background.mapToItem(look, 0, 0));
            compare(Qt.size(picture.width, picture.height), Qt.size(background.width, background.height));
            fuzzyCompare(background.mapToItem(look, background.width / 2, 0).x, look.width / 2, 1);
        }

        function test_the_gallery_draws_each_toys_picture_at_the_fitters_size_edge_to_edge() {
            const look = createTemporaryObject(galleryLook, stageWindow, { gallery: Stage.gallery, fitter: Stage.fitter });
            Stage.runFrames(30);
            const current = findChild(look, "picture0");
            const next = findChild(look, "picture1");
            compare(current.children[0].source, Theme.picture("gallery/forward"));
            compare(Qt.size(current.width, current.height), Stage.fitter.pictureSize);
            verify(current.width > look.width, "the scenery reaches past the view's edges");
            fuzzyCompare(next.x, current.x + current.width, 1);
        }

        function test_a_toys_light_up_disc_is_made_only_while_its_sound_is_being_chosen() {
            verify(Stage.connectTrain(), "the engine takes the choice");
            const look = createTemporaryObject(galleryLook, stageWindow, { gallery: Stage.gallery, fitter: Stage.fitter });
            const buttons = createTemporaryObject(toySoundButtonsLook, stageWindow,
                                                  { group: Stage.skinSelection.toySoundButtons, metrics: Stage.metrics,
                                                    targetSelection: Stage.targetSelection });
            verify(waitForItemPolished(buttons));
            Stage.runFrames(30);
            const light = findChild(look, "picture0").children[1];
            verify(!light.item, "no disc before a sound is chosen");
            mouseClick(findChild(buttons, "toySoundButton3"));
            Stage.runFor(0.25);
            verify(light.item, "the chosen toy lights up");
            fuzzyCompare(light.item.opacity, Stage.gallery.items[0].highlightAlpha * 0.5, 0.001);
            Stage.runFor(1);
            verify(!light.item, "the disc is gone once its light has faded");
        }

        function test_a_tap_on_a_sound_button_chooses_it_data() {
            return [
                { tag: "skin", look: skinButtonsLook, group: "skinButtons", button: "skinButton2", index: 2 },
                { tag: "toy sound", look: toySoundButtonsLook, group: "toySoundButtons", button: "toySoundButton3", index: 3 },
                { tag: "toy recording", look: toySoundButtonsLook, group: "toySoundButtons", button: "toySoundButton4", index: 4 },
                { tag: "station sound", look: stationSoundButtonsLook, group: "stationSoundButtons", button: "stationSoundButton6",
                  index: 6, toy: 1 }
            ];
        }

        function test_a_tap_on_a_sound_button_chooses_it(data) {
            verify(Stage.connectTrain(), "the engine takes the choice");
            if (data.toy !== undefined)
                Stage.carousel.tapToy(data.toy);
            const group = Stage.skinSelection[data.group];
            const properties = { group: group, metrics: Stage.metrics };
            if (data.look !== skinButtonsLook)
                properties.targetSelection = Stage.targetSelection;
            const look = createTemporaryObject(data.look, stageWindow, properties);
            verify(look.visible);
            verify(waitForItemPolished(look));
            const button = findChild(look, data.button);
            verify(button);
            verify(button.visible);
            verify(button.width >= Theme.mm(Stage.metrics, Theme.childTargetMm), "a child's target");
            compare(group.selectedButtonIndex, 0);
            const before = button.width;
            mouseClick(button);
            compare(group.selectedButtonIndex, data.index);
            verify(button.button.selected);
            tryVerify(() => button.width > before, 1000, "the chosen button grows");
        }

        function test_each_sound_button_shows_the_picture_and_colour_its_button_gives_data() {
            return [
                { tag: "skins", look: skinButtonsLook, group: "skinButtons", button: "skinButton", count: 4 },
                { tag: "toy sounds", look: toySoundButtonsLook, group: "toySoundButtons", button: "toySoundButton", count: 5 },
                { tag: "station sounds", look: stationSoundButtonsLook, group: "stationSoundButtons",
                  button: "stationSoundButton", count: 7, toy: 1 }
            ];
        }

        function test_each_sound_button_shows_the_picture_and_colour_its_button_gives(data) {
            if (data.toy !== undefined)
                Stage.carousel.tapToy(data.toy);
            const group = Stage.skinSelection[data.group];
            const properties = { group: group, metrics: Stage.metrics };
            if (data.look !== skinButtonsLook)
                properties.targetSelection = Stage.targetSelection;
            const look = createTemporaryObject(data.look, stageWindow, properties);
            verify(waitForItemPolished(look));
            const sources = [];
            for (let i = 0; i < data.count; ++i) {
                const button = findChild(look, data.button + i);
                verify(button, data.button + i);
                const picture = findChild(button, "soundPicture");
                verify(group.buttons[i].picture !== "", "button " + i + " has a picture");
                compare(picture.source, Theme.picture(group.buttons[i].picture));
                compare(picture.status, Image.Ready, "the picture " + picture.source + " is shipped");
                verify(picture.visible);
                verify(sources.indexOf(picture.source.toString()) < 0, "button " + i + " has a picture of its own");
                sources.push(picture.source.toString());
                compare(findChild(button, "face").color, Qt.color(group.buttons[i].colour));
            }
        }

        function test_while_the_selection_is_locked_its_looks_take_no_input_and_show_it() {
            const look = carousel();
            const skins = createTemporaryObject(skinButtonsLook, stageWindow,
                                                { group: Stage.skinSelection.skinButtons, metrics: Stage.metrics });
            verify(waitForItemPolished(skins));
            Stage.lockSelection(true);
            verify(!look.enabled);
            verify(!findChild(look, "rightArrow").enabled);
            const skin = findChild(skins, "skinButton1");
            verify(!skin.enabled);
            mouseClick(toy(look, 1));
            mouseDrag(look, look.width / 2, look.height / 2, -look.width / 3, 0);
            mouseClick(skin);
            Stage.runFrames(30);
            compare(Stage.carousel.selectedButtonIndex, 0);
            compare(Stage.skinSelection.skinButtons.selectedButtonIndex, 0);
            Stage.lockSelection(false);
            verify(look.enabled);
            verify(skin.enabled);
        }

        function test_while_the_selection_is_locked_the_chosen_buttons_mark_is_grey_and_its_tick_gone() {
            const skins = createTemporaryObject(skinButtonsLook, stageWindow,
                                                { group: Stage.skinSelection.skinButtons, metrics: Stage.metrics });
            verify(waitForItemPolished(skins));
            const chosen = findChild(skins, "skinButton0");
            verify(chosen.button.selected);
            const ring = findChild(chosen, "ring");
            const tick = findChild(chosen, "tick");
            verify(ring.visible);
            compare(ring.color, Theme.sun);
            verify(tick.visible);
            Stage.lockSelection(true);
            verify(ring.visible, "the choice still shows");
            compare(ring.color, Theme.grey);
            compare(findChild(chosen, "face").color, Theme.grey);
            verify(!tick.visible);
            Stage.lockSelection(false);
            compare(ring.color, Theme.sun);
            verify(tick.visible);
        }

        function test_the_panels_follow_the_chosen_toy() {
            const toySounds = createTemporaryObject(toySoundButtonsLook, stageWindow,
                                                    { group: Stage.skinSelection.toySoundButtons,
                                                      targetSelection: Stage.targetSelection, metrics: Stage.metrics });
            const stationSounds = createTemporaryObject(stationSoundButtonsLook, stageWindow,
                                                        { group: Stage.skinSelection.stationSoundButtons,
                                                          targetSelection: Stage.targetSelection, metrics: Stage.metrics });
            verify(toySounds.visible);
            verify(!stationSounds.visible);
            verify(findChild(toySounds, "toySoundButton4").visible);
            Stage.carousel.tapToy(1);
            verify(!toySounds.visible);
            verify(stationSounds.visible);
            Stage.carousel.tapToy(11);
            verify(toySounds.visible);
            verify(findChild(toySounds, "toySoundButton2").visible);
            verify(!findChild(toySounds, "toySoundButton3").visible);
        }

        function test_a_tap_on_the_apply_button_reaches_it() {
            const look = createTemporaryObject(applyButtonLook, stageWindow, { button: Stage.applyButton, metrics: Stage.metrics });
            verify(look.width >= Theme.mm(Stage.metrics, Theme.childTargetMm));
            mouseClick(look);
            compare(Stage.applyTaps, 1);
        }

        function test_the_status_panel_shows_the_display_state_data() {
            return [
                { tag: "recording", state: 0, progress: 0, panel: true, bar: false },
                { tag: "transmitting", state: 1, progress: 0.5, panel: true, bar: true },
                { tag: "default", state: 2, progress: 0, panel: false, bar: false },
                { tag: "not taken", state: 3, progress: 0, panel: true, bar: false, notice: true }
            ];
        }

        function test_the_status_panel_shows_the_display_state(data) {
            const look = createTemporaryObject(statusLook, stageWindow, { display: Stage.statusDisplay, metrics: Stage.metrics });
            Stage.showDisplayState(data.state, data.progress);
            compare(look.visible, data.panel);
            const bar = findChild(look, "progressBar");
            compare(bar.visible, data.bar);
            if (data.bar) {
                const filling = findChild(look, "progressFilling");
                fuzzyCompare(filling.width / (bar.width - 2 * bar.border.width), data.progress, 0.01);
            }
            const notice = findChild(look, "recordingNotice");
            compare(notice.visible, data.notice === true);
            compare(notice.text !== "", data.notice === true);
            if (data.notice) {
                verify(waitForItemPolished(look));
                verify(notice.height <= look.height, "the words fit in the panel");
            }
        }
    }
}
