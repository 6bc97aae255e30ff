/*
 * Checks how tab-separated text becomes a table of languages and texts, and what is logged about
 * anything lost on the way. The parser splits the text into rows, joins rows that belong to one
 * quoted cell, cleans the cells and stores each text under language###key. Problems are logged as
 * errors with line and key, followed by one summary, so most tests compare the table and the
 * captured log together.
 */
#include "localisation/TranslationTableParser.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TableText.h"
#include "common/Log.h"

using toytrain::common::LogCapture;
using toytrain::common::LogLevel;
using toytrain::localisation::TranslationTableParser;
using toytrain::localisation::testing::TableText;
using Texts = std::map<std::string, std::string>;

namespace {
const std::vector<std::string> Header{"ID", "Key", "Note", "en", "de", "fr"};
// The summary of one complete row under Header. The header is not counted as a row here, nor are
// its own entries counted as texts, although they are in the table.
const std::string Clean = "InternationalizationManager Import: read 1 row; texts per language: en 1, de 1, fr 1; 0 rows "
                          "skipped, 0 rows incomplete, 0 texts lost.";

/// The header's own entries: its key cell maps to each language's code.
Texts WithHeaderEntries(Texts texts)
{
    for (const char* language : {"en", "de", "fr"}) texts[TranslationTableParser::EntryName(language, "Key")] = language;
    return texts;
}

TranslationTableParser::Table Parse(const std::string& text, bool isExcel2016 = false)
{
    // Key column 1 and first language column 3, counted from zero. A refused text becomes an empty
    // table, so a test that must tell the two apart calls the parser itself.
    auto table = TranslationTableParser({isExcel2016, 1, 3}).Parse(text);
    return table ? *table : TranslationTableParser::Table{};
}
}  // namespace

TEST(TranslationTableParser, TheHeaderNamesTheLanguagesAndEveryRowGivesOneTextPerLanguage)
{
    LogCapture capture;
    const auto table = Parse(TableText({Header, {"1", "hello", "greeting", "Hello", "Hallo", "Bonjour"}}));
    EXPECT_EQ(table.languages, (std::vector<std::string>{"en", "de", "fr"}));
    EXPECT_EQ(table.texts, WithHeaderEntries({{"en###hello", "Hello"}, {"de###hello", "Hallo"}, {"fr###hello", "Bonjour"}}));
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{Clean}));
    // The summary stays at Info when nothing was lost; with losses it is logged as a warning.
    EXPECT_EQ(capture.Entries().front().level, LogLevel::Info);
}

TEST(TranslationTableParser, CellsAreTrimmedUnquotedAndUnescaped)
{
    // Padding is trimmed outside the quotes but kept inside them, and it includes the no-break and
    // the ideographic space. Quotes come off in pairs: three lose one pair and leave one quote,
    // four lose both pairs and leave nothing. A single quote has no partner and stays. Doubled
    // quotes inside a text become one.
    const struct {
        const char* cell;
        const char* text;
    } cases[] = {
        {"\"say \"\"hi\"\"\"", "say \"hi\""},
        {"\"\"wrapped twice\"\"", "wrapped twice"},
        {"\"quoted\"", "quoted"},
        {"two\\nlines", "two\nlines"},
        {"carriage\rreturn", "carriage\nreturn"},
        {"wait\u2026", "wait..."},
        {"  padded \u00a0\u3000", "padded"},
        {"\"  inner spaces stay  \"", "  inner spaces stay  "},
        {"\"", "\""},
        {"\"\"", ""},
        {"\"\"\"", "\""},
        {"\"\"\"\"", ""},
        {"a \"\"quote\"\" inside", "a \"quote\" inside"},
    };
    for (const auto& c : cases) {
        const auto table = Parse(TableText({{"ID", "Key", "Note", "en"}, {"1", "cell", "", c.cell}}));
        // The at call throws when the entry is absent, so the cell of two quotes must add an entry
        // with an empty text, unlike a cell that is simply empty.
        EXPECT_EQ(table.texts.at("en###cell"), c.text) << c.cell;
    }
}

TEST(TranslationTableParser, EmptyCellsAndBlankRowsAddNothingAndLoseNothing)
{
    LogCapture capture;
    // The cell of two spaces is empty once trimmed. The two blank rows at the end count neither as
    // read nor as skipped.
    const auto table = Parse(TableText({Header, {"1", "partial", "", "  ", "Nur Deutsch", ""}, {""}, {"", "", ""}}));
    EXPECT_EQ(table.texts, WithHeaderEntries({{"de###partial", "Nur Deutsch"}}));
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{
                                   "InternationalizationManager Import: read 1 row; texts per language: en 0, de 1, fr 0; "
                                   "0 rows skipped, 0 rows incomplete, 0 texts lost."}));
}

TEST(TranslationTableParser, CrLfRowsGiveTheSameTextsUnderBothSeparators)
{
    // Split at line feeds, each row keeps a carriage return at its end, which must go before the
    // last cell's quotes can be removed. Split at carriage returns, each later row starts with a
    // line feed, and the one left after the last row must not become a row.
    const std::string text = TableText({{"ID", "Key", "Note", "en", "ja"},
                                        {"1", "title", "", "Train", "\"\u6a5f\u95a2\u8eca\""},
                                        {"2", "lines", "", "one\\ntwo", "a"}},
                                       "\r\n");
    const auto lineFeed = Parse(text, false);
    EXPECT_EQ(lineFeed.languages, (std::vector<std::string>{"en", "ja"}));
    EXPECT_EQ(lineFeed.texts.at("ja###title"), "\u6a5f\u95a2\u8eca");
    EXPECT_EQ(lineFeed.texts.at("en###lines"), "one\ntwo");
    // Three rows, the header among them, times two languages.
    EXPECT_EQ(lineFeed.texts.size(), 6u);
    const auto carriageReturn = Parse(text, true);
    EXPECT_EQ(carriageReturn.languages, lineFeed.languages);
    EXPECT_EQ(carriageReturn.texts, lineFeed.texts);
}

TEST(TranslationTableParser, AQuotedCellHoldingLineBreaksKeepsOneLineFeedPerBreak)
{
    // The separator also occurs inside the quoted cell in most cases, so the pieces have to be
    // joined until the quote closes. A CR LF pair inside the text must come out as one line feed
    // under either separator, and an empty line within the quotes is kept.
    const struct {
        const char* name;
        std::string text;
        bool isExcel2016;
        const char* english;
    } cases[] = {
        {"line feed", "ID\tKey\tNote\ten\tde\tfr\n1\tk\t\t\"One\nTwo\"\tEins\tUn\n", false, "One\nTwo"},
        {"CR LF read at line feeds", "ID\tKey\tNote\ten\tde\tfr\r\n1\tk\t\t\"One\r\nTwo\"\tEins\tUn\r\n", false, "One\nTwo"},
        {"CR LF read at carriage returns", "ID\tKey\tNote\ten\tde\tfr\r\n1\tk\t\t\"One\r\nTwo\"\tEins\tUn\r\n", true,
         "One\nTwo"},
        {"line feed inside a carriage-return row", "ID\tKey\tNote\ten\tde\tfr\r1\tk\t\t\"One\nTwo\"\tEins\tUn\r", true,
         "One\nTwo"},
        {"an empty line and doubled quotes", "ID\tKey\tNote\ten\tde\tfr\n1\tk\t\t\"Say \"\"hi\"\"\n\nnow\"\tEins\tUn\n",
         false, "Say \"hi\"\n\nnow"},
    };
    for (const auto& c : cases) {
        LogCapture capture;
        const auto table = Parse(c.text, c.isExcel2016);
        EXPECT_EQ(table.texts, WithHeaderEntries({{"en###k", c.english}, {"de###k", "Eins"}, {"fr###k", "Un"}})) << c.name;
        // The clean summary shows that the joined lines were counted as one row and that no piece
        // was reported as cut short.
        EXPECT_EQ(capture.Lines(), (std::vector<std::string>{Clean})) << c.name;
    }
}

TEST(TranslationTableParser, ATextThatMerelyBeginsWithAQuoteEndsAtItsLine)
{
    LogCapture capture;
    const auto table = Parse(TableText({{"ID", "Key", "Note", "en"},
                                        {"1", "ok", "", "\"OK\" means yes"},
                                        {"2", "next", "", "\"Next\""},
                                        {"3", "open", "", "\"Not closed"},
                                        {"4", "last", "", "Last\""}}));
    EXPECT_EQ(table.texts.at("en###ok"), "\"OK\" means yes");
    EXPECT_EQ(table.texts.at("en###next"), "Next");
    EXPECT_EQ(table.texts.at("en###open"), "\"Not closed");
    EXPECT_EQ(table.texts.at("en###last"), "Last\"");
    EXPECT_EQ(capture.Lines(LogLevel::Error),
              (std::vector<std::string>{"InternationalizationManager Import: line 4 (key=open) ends inside a quoted text "
                                        "that is never closed; the text is kept as it stands."}));
}

TEST(TranslationTableParser, EveryRowThatLosesTextsIsReportedWithItsLineAndTheSummaryCountsThem)
{
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> errors;
        const char* summary;
    } cases[] = {
        {"a row cut short",
         TableText({Header, {"1", "hello", "", "Hello", "Hallo"}, {"2", "bye", "", "Bye", "Tschüs", "Salut"}}),
         {"InternationalizationManager Import: line 2 (key=hello) lost 1 text: the row ends after 5 of the header's 6 "
          "cells (fr missing)."},
         "read 2 rows; texts per language: en 2, de 2, fr 1; 0 rows skipped, 1 row incomplete, 1 text lost."},
        {"a file cut in half",
         TableText({Header, {"1", "hello", "", "Hello", "Hallo", "Salut"}}) + "2\tbye\tBye",
         {"InternationalizationManager Import: line 3 (key=bye) lost 3 texts: the row ends after 3 of the header's 6 "
          "cells (en, de, fr missing)."},
         "read 2 rows; texts per language: en 1, de 1, fr 1; 1 row skipped, 0 rows incomplete, 3 texts lost."},
        {"a file cut inside a quoted text",
         TableText({Header, {"1", "hello", "", "Hello", "Hallo", "Salut"}}) + "2\tbye\t\t\"Bye, see",
         {"InternationalizationManager Import: line 3 (key=bye) lost 2 texts: the row ends after 4 of the header's 6 "
          "cells (de, fr missing).",
          "InternationalizationManager Import: line 3 (key=bye) ends inside a quoted text that is never closed; the "
          "text is kept as it stands."},
         "read 2 rows; texts per language: en 2, de 1, fr 1; 0 rows skipped, 1 row incomplete, 2 texts lost."},
        {"a header missing its last language",
         TableText({{"ID", "Key", "Note", "en", "de"}, {"1", "hello", "", "Hello", "Hallo", "Salut"}}),
         {"InternationalizationManager Import: line 2 (key=hello) lost 1 text: the header has no language for column 6."},
         "read 1 row; texts per language: en 1, de 1; 0 rows skipped, 1 row incomplete, 1 text lost."},
        {"a header with an empty language cell",
         TableText({{"ID", "Key", "Note", "en", "", ""}, {"1", "hello", "", "Hello", "Hallo", "Salut"}}),
         {"InternationalizationManager Import: line 2 (key=hello) lost 2 texts: the header has no language for columns "
          "5, 6."},
         "read 1 row; texts per language: en 1; 0 rows skipped, 1 row incomplete, 2 texts lost."},
        {"a row without a key",
         TableText({Header, {"1", "", "no key", "Lost", "Verloren"}, {"2", "kept", "", "Kept", "Behalten", "Gardé"}}),
         {"InternationalizationManager Import: line 2 lost 2 texts: the row has no key."},
         "read 2 rows; texts per language: en 1, de 1, fr 1; 1 row skipped, 0 rows incomplete, 2 texts lost."},
        {"a repeated pair",
         TableText({Header, {"1", "play", "", "Play", "Spielen", "Jouer"}, {"2", "play", "", "Go"}}),
         {"InternationalizationManager Import: key=play appears again for language en on line 3; the first text is "
          "kept.",
          "InternationalizationManager Import: line 3 (key=play) lost 2 texts: the row ends after 4 of the header's 6 "
          "cells (de, fr missing)."},
         "read 2 rows; texts per language: en 1, de 1, fr 1; 1 row skipped, 0 rows incomplete, 3 texts lost."},
        {"a broken row after a text of two lines",
         "ID\tKey\tNote\ten\tde\tfr\n1\tk\t\t\"One\nTwo\"\tEins\tUn\n2\tshort\t\tShort\n",
         {"InternationalizationManager Import: line 4 (key=short) lost 2 texts: the row ends after 4 of the header's 6 "
          "cells (de, fr missing)."},
         "read 2 rows; texts per language: en 2, de 1, fr 1; 0 rows skipped, 1 row incomplete, 2 texts lost."},
    };
    for (const auto& c : cases) {
        LogCapture capture;
        Parse(c.text);
        // The whole list is compared, so a further error or another order fails as well.
        EXPECT_EQ(capture.Lines(LogLevel::Error), c.errors) << c.name;
        // However many errors a case logs, there is exactly one summary, and its level is Warning
        // because texts were lost.
        EXPECT_EQ(capture.Lines(LogLevel::Warning),
                  (std::vector<std::string>{std::string("InternationalizationManager Import: ") + c.summary}))
            << c.name;
    }
}

TEST(TranslationTableParser, ATextOfFewerThanTwoRowsGivesNoTable)
{
    LogCapture capture;
    // Calls the parser directly, since Parse above would hide the missing table behind an empty
    // one.
    EXPECT_FALSE(TranslationTableParser({false, 1, 3}).Parse("ID\tKey\tNote\ten").has_value());
    // Lines without a level returns the log of all levels, so this also shows that no summary
    // follows the error.
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"InternationalizationManager Import: Error less then 2 Lines"}));
}
