/*
 * Checks how a TourScreen finds faults in the look of a scene and how the tour reads its list of
 * known ones. The fixture turns a snippet of QML into a scene in a real window, has it rendered
 * and returns the faults, which the tests compare as short texts of check and item. The tests of
 * the list need no window: they parse text made up here and then the checked-in file.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>

#include "app/qml/DisplayMetrics.h"
#include "app/tour/Tour.h"
#include "app/tour/TourScreen.h"
#include "common/Errors.h"

namespace toytrain::app {
namespace {

/// A window of 400 by 300 whose one scene ("Probe") has the look given as the body of an item
/// that fills it.
class TourLooksTest : public ::testing::Test {
protected:
    // The metrics are told the same size as the window, since the screen is later given both.
    TourLooksTest()
    {
        _metrics.setWindowSize(Width, Height);
        _view.resize(Width, Height);
        _view.show();
    }

    // Builds the scene from the body, puts it in the window, renders it and asks a new TourScreen
    // for its faults. It can be called repeatedly in one test, as each call replaces the item and
    // the screen of the call before.
    QList<TourScreen::LookFault> FaultsOf(const QString& body, const TourScreen::LookRule& rule = {})
    {
        QQmlComponent component(_view.engine());
        // The body is filled in last, after the width and height, so the later calls of arg cannot
        // touch anything in it. The Loader carries the scene's name and the body's items lie in
        // the Item it loads.
        component.setData(QString("import QtQuick\nimport QtQuick.Controls\n"
                                  "Item { width: %1; height: %2\n"
                                  "  Loader { objectName: \"Probe\"; anchors.fill: parent\n"
                                  "    sourceComponent: Component { Item {\n%3\n} } } }")
                              .arg(Width).arg(Height).arg(body).toUtf8(),
                          QUrl("qrc:/probe.qml"));
        // The cast gives null when the QML does not compile or its root is no item; the
        // component's error text then tells why.
        _root.reset(qobject_cast<QQuickItem*>(component.create()));
        EXPECT_TRUE(_root) << component.errorString().toStdString();
        // A failed EXPECT does not leave the function, and an ASSERT cannot be used in one that
        // returns a value, so the way out is written by hand. The test has failed by then, even
        // where the case expects an empty list.
        if (!_root) return {};
        // Makes the item part of what the window draws. This sets the visual parent only; _root
        // still owns the item.
        _root->setParentItem(_view.contentItem());
        // Rendering a frame here lays out the items and texts, so that the faults are looked for
        // in their final geometry.
        _view.grabWindow();
        _screen = std::make_unique<TourScreen>(_view, *_root, _metrics);
        return _screen->LookFaults(rule);
    }

    // Keeps the check and the item's name, as in "clipped-text label", and drops the rest of the
    // fault, so the expected lists stay short.
    static QStringList Said(const QList<TourScreen::LookFault>& faults)
    {
        QStringList said;
        for (const auto& fault : faults) said.append(fault.check + " " + fault.objectName);
        return said;
    }

    static constexpr int Width = 400;
    static constexpr int Height = 300;
    DisplayMetrics _metrics{DisplayMetrics::Phone};
    QQuickView _view;
    std::unique_ptr<QQuickItem> _root;
    // Declared last and so destroyed first, since it was made from the view, the root item and the
    // metrics above.
    std::unique_ptr<TourScreen> _screen;
};

TEST_F(TourLooksTest, EachFaultAPersonWouldSeeIsFoundByItsCheckAndItsItem)
{
    // Each fault has a harmless counterpart nearby, so a check that is too eager fails as well. In
    // the window of 400 by 300, the button at x 350 with width 100 ends at 450 and is reported,
    // and the scroll view at y 260 with height 80 ends at 340 and gives two faults. Buttons
    // spanning 10 to 110 and 60 to 160 overlap, whereas those meeting exactly at 110 do not.
    const struct {
        const char* fault;
        const char* body;
        QStringList said;
    } cases[] = {
        {"a text clipped by its box",
         R"(Item { objectName: "narrow"; width: 60; height: 20; clip: true
                   Text { objectName: "label"; text: "A text far too long for its box"; font.pixelSize: 16 } })",
         {"clipped-text label"}},
        {"an elided text",
         R"(Text { objectName: "label"; width: 80; elide: Text.ElideRight; text: "A text that is elided"; font.pixelSize: 16 })",
         {"elided-text label"}},
        {"a text cut to its lines",
         R"(Text { objectName: "label"; width: 80; wrapMode: Text.Wrap; maximumLineCount: 1
                   text: "A text of more than one line"; font.pixelSize: 16 })",
         {"elided-text label"}},
        {"a text running over its dialog's edge",
         R"(Rectangle { objectName: "dialog"; width: 200; height: 40; color: "white"; border.width: 4
                        Text { objectName: "message"; x: 10; y: 10; text: "One line\nTwo lines\nThree lines"; font.pixelSize: 16 } })",
         {"overflowing-text message"}},
        {"a text wider than its box",
         R"(Text { objectName: "label"; width: 40; text: "Too wide a text"; font.pixelSize: 16 })",
         {"overflowing-text label"}},
        {"a text running off the window",
         R"(Text { objectName: "label"; x: 360; text: "Off the edge"; font.pixelSize: 16 })",
         {"clipped-text label"}},
        {"a text clipped by a scroll view that shows nothing of scrolling",
         R"(Flickable { objectName: "scroll"; width: 200; height: 40; clip: true; contentHeight: lines.height
                       Text { id: lines; objectName: "lines"; text: "1\n2\n3\n4\n5\n6"; font.pixelSize: 16 } })",
         {"clipped-text lines"}},
        {"a text in a scroll view with its scroll bar",
         R"(Flickable { objectName: "scroll"; width: 200; height: 40; clip: true; contentHeight: lines.height
                       Text { id: lines; objectName: "lines"; text: "1\n2\n3\n4\n5\n6"; font.pixelSize: 16 }
                       ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn } })",
         {}},
        {"a text longer than the window in a scroll view with its scroll bar",
         R"(Rectangle { objectName: "dialog"; y: 20; width: 200; height: 100; color: "white"; border.width: 4
                        Flickable { objectName: "scroll"; x: 10; y: 10; width: 180; height: 80; clip: true; contentHeight: lines.height
                                    Text { id: lines; objectName: "lines"; text: "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12"; font.pixelSize: 40 }
                                    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn } } })",
         {}},
        {"a scroll view with its scroll bar running off the window",
         R"(Flickable { objectName: "scroll"; y: 260; width: 200; height: 80; clip: true; contentHeight: lines.height
                       Text { id: lines; objectName: "lines"; text: "1\n2\n3\n4\n5\n6"; font.pixelSize: 16 }
                       ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn } })",
         {"clipped-text lines", "control-outside-window scroll"}},
        {"a text that fits its card",
         R"(Rectangle { objectName: "dialog"; width: 200; height: 80; color: "white"; border.width: 4
                        Text { anchors.centerIn: parent; text: "Fits"; font.pixelSize: 16; style: Text.Outline } })",
         {}},
        {"two overlapping buttons",
         R"(MouseArea { objectName: "first"; x: 10; y: 10; width: 100; height: 100 }
            MouseArea { objectName: "second"; x: 60; y: 10; width: 100; height: 100 })",
         {"control-under-control first"}},
        {"two buttons, the upper one hidden",
         R"(MouseArea { objectName: "first"; x: 10; y: 10; width: 100; height: 100 }
            MouseArea { objectName: "second"; x: 60; y: 10; width: 100; height: 100; opacity: 0 })",
         {}},
        {"two buttons, the upper one lower by z",
         R"(MouseArea { objectName: "first"; x: 10; y: 10; width: 100; height: 100; z: 1 }
            MouseArea { objectName: "second"; x: 60; y: 10; width: 100; height: 100 })",
         {"control-under-control second"}},
        {"a button under a shade that takes every press, and a button on it",
         R"(MouseArea { objectName: "first"; x: 10; y: 10; width: 100; height: 100 }
            Rectangle { anchors.fill: parent; color: "#80000000"; MouseArea { anchors.fill: parent } }
            MouseArea { objectName: "second"; x: 60; y: 10; width: 100; height: 100 })",
         {}},
        {"buttons on a panel that takes the presses beside them",
         R"(Rectangle { objectName: "panel"; width: 200; height: 100; MouseArea { anchors.fill: parent }
                        Rectangle { objectName: "button"; x: 10; y: 10; width: 50; height: 50; TapHandler {} } })",
         {}},
        {"a button half outside the window",
         R"(Rectangle { objectName: "half"; x: 350; y: 100; width: 100; height: 60; TapHandler {} })",
         {"control-outside-window half"}},
        {"buttons side by side",
         R"(Rectangle { objectName: "left"; x: 10; y: 10; width: 100; height: 60; TapHandler {} }
            Rectangle { objectName: "right"; x: 110; y: 10; width: 100; height: 60; TapHandler {} })",
         {}},
    };
    for (const auto& c : cases) {
        // The whole list is compared, order included, so an additional fault fails a case just as
        // a missing one does.
        EXPECT_EQ(Said(FaultsOf(c.body)), c.said) << c.fault;
    }
}

TEST_F(TourLooksTest, ATutorialStepFailsWhenItsCutOutMissesTheControlItExplainsOrItsCardCoversIt)
{
    // The rule says "step" while the card below is named "step0"; the card must be recognised all
    // the same, or the case of a card over the control would find nothing.
    const TourScreen::LookRule rule{{"cutOut"}, {}, "cutOut", "step", {"explained"}};
    // Fills in the cut-out's geometry, the card's geometry and whether the control is visible. The
    // cut-out has a MouseArea lying over the control, yet the first case expects no
    // control-under-control fault under this rule.
    const auto body = [](const char* cutOut, const char* card, bool explainedShown) {
        return QString(R"(Rectangle { objectName: "explained"; x: 100; y: 100; width: 40; height: 40; visible: %3; TapHandler {} }
                          Rectangle { objectName: "cutOut"; %1; color: "transparent"; MouseArea { anchors.fill: parent } }
                          Rectangle { objectName: "step0"; %2; color: "white" })")
            .arg(cutOut, card, explainedShown ? "true" : "false");
    };
    // The control spans 100 to 140 both ways. A cut-out from 90 to 150 surrounds it and one
    // starting at x 200 misses it; a card starting at y 200 is clear of it, while one from 110 to
    // 170 covers its lower part. In the last case the cut-out is misplaced too, but without a
    // visible step nothing is to be explained and no fault is expected.
    const struct {
        const char* tutorial;
        QString body;
        QStringList said;
    } cases[] = {
        {"a cut-out round the control", body("x: 90; y: 90; width: 60; height: 60", "y: 200; width: 300; height: 60", true), {}},
        {"a cut-out beside the control", body("x: 200; y: 90; width: 60; height: 60", "y: 200; width: 300; height: 60", true),
         {"cut-out-misses-control explained"}},
        {"a card over the control", body("x: 90; y: 90; width: 60; height: 60", "y: 110; width: 300; height: 60", true),
         {"cut-out-misses-control explained"}},
        {"the control not shown", body("x: 90; y: 90; width: 60; height: 60", "y: 200; width: 300; height: 60", false),
         {"cut-out-misses-control explained"}},
        {"the step not shown", body("x: 200; y: 90; width: 60; height: 60", "y: 200; width: 300; height: 60; visible: false", true),
         {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Said(FaultsOf(c.body, rule)), c.said) << c.tutorial;
    }
}

TEST(KnownLookFaults, AreReadForTheirRunAndABadLineIsNamed)
{
    // The fields are separated by tabs: the run, the step, the check and the item. Lines starting
    // with # and empty lines are skipped.
    const QString list = "# The looks still to fix\n"
                         "en\ttutorial\tclipped-text\tbody\n"
                         "\n"
                         "tablet.en\ttutorial\tcontrol-under-control\ttoy1\n"
                         "en\tplay\tcut-out-misses-control\trecordButton\n";
    // The run must match as a whole: "en" picks its two lines, in the order of the list, and not
    // the one for "tablet.en".
    const auto en = Tour::ParseKnownLookFaults(list, "en");
    ASSERT_EQ(en.size(), 2u);
    EXPECT_EQ(en[0], (Tour::KnownLookFault{"tutorial", "clipped-text", "body"}));
    EXPECT_EQ(en[1], (Tour::KnownLookFault{"play", "cut-out-misses-control", "recordButton"}));
    EXPECT_EQ(Tour::ParseKnownLookFaults(list, "tablet.en").size(), 1u);
    // A run without lines has no known faults, which is no error.
    EXPECT_TRUE(Tour::ParseKnownLookFaults(list, "de").empty());

    // In turn: a field too few, a check that does not exist, and an empty step.
    for (const char* bad : {"en\ttutorial\tclipped-text", "en\ttutorial\tblurred-text\tbody", "en\t\tclipped-text\tbody"}) {
        try {
            // The comment line in front makes the bad line the second, so the message must count
            // skipped lines as well.
            Tour::ParseKnownLookFaults(QString("# comment\n") + bad, "en");
            // Reached only if the line was accepted without an exception.
            ADD_FAILURE() << bad;
        } catch (const common::ArgumentError& error) {
            EXPECT_TRUE(QString(error.what()).startsWith("Line 2 of the known look faults ")) << error.what();
        }
    }
}

TEST(KnownLookFaults, TheCheckedInListReadsInEveryRun)
{
    QFile file(TOYTRAIN_TOUR_KNOWN_LOOKS);
    // Stops the test here, since an unreadable file would otherwise pass as an empty list.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString list = QString::fromUtf8(file.readAll());
    for (const char* run : {"en", "de", "fr", "sv", "ja", "tablet.en", "tablet.ja"}) {
        EXPECT_NO_THROW(Tour::ParseKnownLookFaults(list, run)) << run;
    }
}

}  // namespace
}  // namespace toytrain::app
