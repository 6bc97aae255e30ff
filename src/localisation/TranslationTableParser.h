#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace toytrain::localisation {

/// Reads the tab-separated translation table: a header row naming the languages, then one row
/// per text key with one cell per language. The header is read as data too, so its key cell
/// maps to each language's own code.
///
/// A cell in spreadsheet quotes (every quote inside it doubled) may hold a line break: the row
/// then goes on at the next line, and the text keeps one line feed for the break. Every row
/// that loses texts is logged as an error with its line and key, and every parse ends with one
/// summary line of what it read.
class TranslationTableParser {
public:
    struct Layout {
        /// Rows end at carriage returns instead of line feeds.
        bool isExcel2016 = false;
        std::size_t keyColumn = 1;
        /// Every column from here to the end of the header is a language.
        std::size_t firstLanguageColumn = 3;
    };

    struct Table {
        /// Language codes of the header, in column order.
        std::vector<std::string> languages;
        /// Entry name (`EntryName`) to text.
        std::map<std::string, std::string> texts;
    };

    static constexpr std::string_view EntrySeparator = "###";

    explicit TranslationTableParser(Layout layout) : _layout(layout) {}

    /// The table; nothing, with an error logged, when the text has fewer than two rows.
    std::optional<Table> Parse(std::string_view text) const;

    /// language + "###" + key.
    static std::string EntryName(std::string_view language, std::string_view key);

private:
    Layout _layout;
};

}  // namespace toytrain::localisation
