/*
 * Checks that wrapping does not part the parents' icon from the word before it, nor a punctuation
 * mark from the icon, as long as they fit on one line. Two dialog texts are taken from the
 * catalogue in five languages, turned into Qt rich text and laid out at many widths, and the
 * helper inspects how each line begins. The fixture loads a scene with the translations first,
 * because the texts are looked up through them.
 */
#include <gtest/gtest.h>

#include <string>

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "common/Log.h"
#include "engine/SceneManager.h"
#include "localisation/InternationalizationManager.h"
#include "localisation/LocalizedStrings.h"
#include "testing/Harness.h"
#include "ui/screens/CatalogueRichText.h"
#include "ui/screens/MissingPackageScreen.h"
#include "ui/screens/NewProductsOverlayScreen.h"

using toytrain::common::LogCapture;
using toytrain::engine::Scene;
using toytrain::engine::SceneManager;
using toytrain::engine::testing::Harness;
using toytrain::localisation::LocalizedStrings;
using toytrain::screens::CatalogueRichText;
using toytrain::screens::MissingPackageScreen;
using toytrain::screens::NewProductsOverlayScreen;
using I18n = toytrain::localisation::InternationalizationManager;

namespace {
/// The shipped texts with the parents' icon, laid out by Qt's rich text as the dialogs show them.
class CatalogueRichTextLayoutTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no text is looked up without
    // translations.
    void SetUp() override
    {
        SceneManager::RegisterScene("IconTexts", [](Scene& scene) { scene.Add<I18n>(); });
        SceneManager::LoadScene("IconTexts");
        harness.RunFrames(1);
        ASSERT_NE(I18n::Translations(), nullptr);
    }

    // Declared before the harness, so it is destroyed after it and still captures during the
    // harness's teardown.
    LogCapture capture;
    Harness harness;
};

/// How the lines of `richText` begin at this width: a line that starts with the icon or with the
/// mark after it, although the word before the icon and the icon fit on one line.
std::string StrandedAt(const QString& richText, const QFont& font, double width)
{
    QTextDocument document;
    document.setDefaultFont(font);
    // A margin would take room from the lines, and `width` would no longer be the room that the
    // fit test below assumes.
    document.setDocumentMargin(0);
    document.setHtml(richText);
    document.setTextWidth(width);
    document.documentLayout();
    const double icon = CatalogueRichText::ParentalAreaIcon.size;
    const QFontMetricsF metrics(font);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const QTextLayout* layout = block.layout();
        // Starts at the second line, since nothing in the block precedes the first.
        for (int i = 1; i < layout->lineCount(); ++i) {
            const int start = layout->lineAt(i).textStart();
            const QChar first = text.at(start);
            // Qt represents an inline image in a block's text by this one character.
            const bool isIcon = first == QChar::ObjectReplacementCharacter;
            const bool isMark = QString(".,;:!?\u3002\u3001").contains(first);
            if (!isIcon && !isMark) continue;
            // The word before the icon, or before the icon and the mark.
            const int iconAt = isIcon ? start : text.lastIndexOf(QChar::ObjectReplacementCharacter, start);
            // Searching from two before the icon skips the space in front of it. In "ask your
            // parents" plus a space and the icon, the icon is at 17, the search from 15 finds the
            // space at 8, and the word starts at 9. With no earlier space the search gives -1 and
            // the word starts at 0.
            const int wordAt = text.lastIndexOf(' ', iconAt - 2) + 1;
            const double needed = metrics.horizontalAdvance(text.mid(wordAt, iconAt - wordAt)) + icon +
                                  (isMark ? metrics.horizontalAdvance(first) : 0);
            // A group too wide for the line has to break somewhere, so it is not reported: one
            // needing 180 counts at width 200, one needing 210 does not.
            if (needed < width) {
                return (isIcon ? "the icon" : "the mark after the icon") + std::string(" begins line ") +
                       std::to_string(i + 1) + " at width " + std::to_string(static_cast<int>(width));
            }
        }
    }
    return {};
}
}  // namespace

TEST_F(CatalogueRichTextLayoutTest, TheParentsIconStaysWithItsWordAndTheFullStopWithTheIconAtEveryWidth)
{
    const struct {
        std::string key;
        const char* placeholder;
    } texts[] = {
        {LocalizedStrings::NewProductsOverlayScreen::Content.Key(), NewProductsOverlayScreen::IconPlaceholder},
        {LocalizedStrings::MissingPackageScreen::Content.Key(), MissingPackageScreen::IconPlaceholder},
    };
    for (const std::string language : {"en", "de", "fr", "sv", "ja"}) {
        I18n::SetLanguage(language);
        QFont font(language == "ja" ? "Noto Sans CJK JP" : "Andika");
        font.setPixelSize(30);
        for (const auto& text : texts) {
            const auto catalogue = I18n::GetStringFormat(text.key, {text.placeholder});
            const auto richText = QString::fromStdString(CatalogueRichText::ToQtRichText(catalogue, CatalogueRichText::ParentalAreaIcon));
            // Without an icon in the text the width checks would have nothing to find and would
            // pass emptily.
            ASSERT_TRUE(richText.contains("<img")) << language << " " << text.key;
            // The pattern allows for zero spaces, so a mark directly after the tag is refused as
            // well as one after a space.
            EXPECT_FALSE(richText.contains(QRegularExpression("/> *[.,!?]"))) << language << " " << text.key << ": a space before the mark";
            for (double width = 200; width <= 1200; width += 2) {
                const std::string stranded = StrandedAt(richText, font, width);
                EXPECT_EQ(stranded, "") << language << " " << text.key;
                // One report per text is enough; otherwise a single bad break could repeat over up
                // to 501 widths.
                if (!stranded.empty()) break;
            }
        }
    }
}
