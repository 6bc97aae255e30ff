#include "localisation/TranslationTableParser.h"

#include <algorithm>
#include <set>

#include "common/Log.h"

namespace toytrain::localisation {

using common::Log;

namespace {
using Cells = std::vector<std::string_view>;

/// Every piece between separators, empty ones included.
Cells Split(std::string_view text, char separator)
{
    Cells pieces;
    std::size_t start = 0;
    while (true) {
        const auto end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

bool IsWhiteSpace(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

/// Decodes the UTF-8 character of `length` bytes at `at`; malformed bytes are no white space.
char32_t Decode(std::string_view text, std::size_t at, std::size_t length)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    switch (length) {
    case 1: return byte(0);
    case 2: return ((byte(0) & 0x1Fu) << 6) | (byte(1) & 0x3Fu);
    case 3: return ((byte(0) & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
    default: return 0xFFFD;
    }
}

std::size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    return 4;
}

/// Trims white space at both ends, Unicode spaces included (translators paste those).
std::string_view Trim(std::string_view text)
{
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t length = std::min(SequenceLength(static_cast<unsigned char>(text[begin])), text.size() - begin);
        if (!IsWhiteSpace(Decode(text, begin, length))) break;
        begin += length;
    }
    std::size_t end = text.size();
    while (end > begin) {
        std::size_t start = end - 1;
        while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        if (!IsWhiteSpace(Decode(text, start, end - start))) break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

/// Drops the quotes a spreadsheet puts around a cell. A cell too short for a rule keeps its
/// characters: a lone quote stays a quote, and two quotes are an empty text.
std::string Unquote(std::string_view value)
{
    const auto wrappedIn = [&](std::string_view quotes) {
        return value.size() >= 2 * quotes.size() && value.starts_with(quotes) && value.ends_with(quotes);
    };
    if (wrappedIn("\"\"")) return std::string(value.substr(2, value.size() - 4));
    if (wrappedIn("\"")) return std::string(value.substr(1, value.size() - 2));
    return std::string(value);
}

std::string Unescape(std::string value)
{
    ReplaceAll(value, "\"\"", "\"");
    ReplaceAll(value, "\\n", "\n");
    ReplaceAll(value, "\r", "\n");
    ReplaceAll(value, "\u2026", "...");
    return value;
}

std::string Counted(std::size_t count, std::string_view noun)
{
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

std::string Joined(const std::vector<std::string>& parts)
{
    std::string text;
    for (const auto& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}

/// "column 6" or "columns 6, 7".
std::string Listed(std::string_view noun, const std::vector<std::string>& items)
{
    return std::string(noun) + (items.size() == 1 ? " " : "s ") + Joined(items);
}

/// How a line goes on with a quoted cell that began on an earlier line.
enum class Continuation {
    /// The cell's closing quote is in the line.
    Closes,
    /// The cell runs past the line.
    RunsOn,
    /// The line cannot be part of such a cell: a spreadsheet doubles every quote inside one, and
    /// a tab would end it.
    Breaks,
};

Continuation ContinueQuotedCell(std::string_view line)
{
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (line[at] == '\t') return Continuation::Breaks;
        if (line[at] != '"') continue;
        if (at + 1 < line.size() && line[at + 1] == '"') {
            ++at;
            continue;
        }
        const auto rest = line.substr(at + 1);
        return Trim(rest.substr(0, rest.find('\t'))).empty() ? Continuation::Closes : Continuation::Breaks;
    }
    return Continuation::RunsOn;
}

/// The line's last cell opens spreadsheet quotes that the line does not close.
bool EndsInsideQuotedCell(std::string_view line)
{
    const auto lastTab = line.rfind('\t');
    const auto lastCell = Trim(lastTab == std::string_view::npos ? line : line.substr(lastTab + 1));
    return lastCell.starts_with('"') && ContinueQuotedCell(lastCell.substr(1)) == Continuation::RunsOn;
}

/// The index of the line that closes a quoted cell left open before `first`.
std::optional<std::size_t> ClosingLine(const Cells& lines, std::size_t first)
{
    for (std::size_t i = first; i < lines.size(); ++i) {
        const auto continuation = ContinueQuotedCell(lines[i]);
        if (continuation == Continuation::Breaks) return std::nullopt;
        if (continuation == Continuation::Closes) return i;
    }
    return std::nullopt;
}

/// One line feed for the break, whether the file broke its lines with CR, LF or CR LF.
void AppendLine(std::string& text, std::string_view next)
{
    if (text.ends_with('\r')) text.pop_back();
    if (next.starts_with('\n')) next.remove_prefix(1);
    text += '\n';
    text += next;
}

struct Row {
    std::string text;
    /// One-based line of the file where the row begins.
    std::size_t line;
    /// The last cell opens quotes that no later line closes (a file cut short, or a stray quote).
    bool unclosedQuote = false;
};

std::vector<Row> Rows(const Cells& lines)
{
    std::vector<Row> rows;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Row row{std::string(lines[i]), i + 1};
        if (EndsInsideQuotedCell(lines[i])) {
            const auto closing = ClosingLine(lines, i + 1);
            row.unclosedQuote = !closing;
            if (closing) {
                for (std::size_t next = i + 1; next <= *closing; ++next) AppendLine(row.text, lines[next]);
                i = *closing;
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

/// One parse: the table being filled and the tally for the summary.
class TableReader {
public:
    TableReader(const TranslationTableParser::Layout& layout, std::string_view header)
        : _layout(layout), _header(Split(header, '\t'))
    {
        for (std::size_t j = _layout.firstLanguageColumn; j < _header.size(); ++j) {
            const auto language = Trim(_header[j]);
            if (!language.empty()) _table.languages.emplace_back(language);
        }
    }

    /// Reads one row; the header's row adds its entries but is left out of the tally.
    void Read(const Row& row, bool tallied)
    {
        const auto cells = Split(row.text, '\t');
        const std::string key = _layout.keyColumn < cells.size() ? std::string(cells[_layout.keyColumn]) : "";
        Outcome outcome;
        if (key.empty()) {
            outcome.lost = ReportTextsWithoutKey(cells, row.line);
        } else {
            outcome = AddTexts(cells, key, row.line, tallied);
            outcome.lost += ReportTextsWithoutLanguage(cells, key, row.line) + ReportMissingCells(cells, key, row.line);
        }
        if (row.unclosedQuote) {
            Log::Error("InternationalizationManager Import: line {0} (key={1}) ends inside a quoted text that is never "
                       "closed; the text is kept as it stands.",
                       row.line, key);
        }
        if (tallied && (!key.empty() || outcome.lost > 0)) Tally(outcome);
    }

    void LogSummary() const
    {
        std::vector<std::string> counts;
        std::set<std::string> listed;
        for (const auto& language : _table.languages) {
            if (!listed.insert(language).second) continue;
            const auto found = _textsPerLanguage.find(language);
            counts.push_back(language + " " + std::to_string(found == _textsPerLanguage.end() ? 0 : found->second));
        }
        const std::string perLanguage = counts.empty() ? "(none)" : Joined(counts);
        const bool clean = _textsLost == 0;
        Log::Line(clean ? common::LogLevel::Info : common::LogLevel::Warning,
                  fmt::format("InternationalizationManager Import: read {0}; texts per language: {1}; {2} skipped, {3} "
                              "incomplete, {4} lost.",
                              Counted(_rowsRead, "row"), perLanguage, Counted(_rowsSkipped, "row"),
                              Counted(_rowsIncomplete, "row"), Counted(_textsLost, "text")));
    }

    TranslationTableParser::Table Take() { return std::move(_table); }

private:
    /// What became of one row's texts.
    struct Outcome {
        std::size_t added = 0;
        std::size_t lost = 0;
    };

    std::string Language(std::size_t column) const
    {
        return column < _header.size() ? std::string(Trim(_header[column])) : std::string();
    }

    Outcome AddTexts(const Cells& cells, const std::string& key, std::size_t line, bool tallied)
    {
        Outcome outcome;
        for (std::size_t j = _layout.firstLanguageColumn; j < cells.size(); ++j) {
            const auto text = Trim(cells[j]);
            const std::string language = Language(j);
            if (text.empty() || language.empty()) continue;
            if (!_table.texts.emplace(TranslationTableParser::EntryName(language, key), Unescape(Unquote(text))).second) {
                // A repeated pair must not cost the rest of the table.
                Log::Error("InternationalizationManager Import: key={0} appears again for language {1} on line {2}; "
                           "the first text is kept.",
                           key, language, line);
                ++outcome.lost;
                continue;
            }
            ++outcome.added;
            if (tallied) ++_textsPerLanguage[language];
        }
        return outcome;
    }

    /// Non-empty cells from the first language column on.
    std::size_t TextCount(const Cells& cells) const
    {
        std::size_t count = 0;
        for (std::size_t j = _layout.firstLanguageColumn; j < cells.size(); ++j) {
            if (!Trim(cells[j]).empty()) ++count;
        }
        return count;
    }

    std::size_t ReportTextsWithoutKey(const Cells& cells, std::size_t line) const
    {
        const std::size_t lost = TextCount(cells);
        if (lost > 0) {
            Log::Error("InternationalizationManager Import: line {0} lost {1}: the row has no key.", line,
                       Counted(lost, "text"));
        }
        return lost;
    }

    /// Texts right of the header's last language, or under a header cell left empty.
    std::size_t ReportTextsWithoutLanguage(const Cells& cells, const std::string& key, std::size_t line) const
    {
        std::vector<std::string> columns;
        for (std::size_t j = _layout.firstLanguageColumn; j < cells.size(); ++j) {
            if (!Trim(cells[j]).empty() && Language(j).empty()) columns.push_back(std::to_string(j + 1));
        }
        if (!columns.empty()) {
            Log::Error("InternationalizationManager Import: line {0} (key={1}) lost {2}: the header has no language "
                       "for {3}.",
                       line, key, Counted(columns.size(), "text"), Listed("column", columns));
        }
        return columns.size();
    }

    /// A row cut short: the header's languages past its last cell get no text.
    std::size_t ReportMissingCells(const Cells& cells, const std::string& key, std::size_t line) const
    {
        std::vector<std::string> missing;
        for (std::size_t j = std::max(cells.size(), _layout.firstLanguageColumn); j < _header.size(); ++j) {
            if (auto language = Language(j); !language.empty()) missing.push_back(std::move(language));
        }
        if (!missing.empty()) {
            Log::Error("InternationalizationManager Import: line {0} (key={1}) lost {2}: the row ends after {3} of the "
                       "header's {4} cells ({5} missing).",
                       line, key, Counted(missing.size(), "text"), cells.size(), _header.size(), Joined(missing));
        }
        return missing.size();
    }

    void Tally(const Outcome& outcome)
    {
        ++_rowsRead;
        _textsLost += outcome.lost;
        if (outcome.lost > 0) ++(outcome.added == 0 ? _rowsSkipped : _rowsIncomplete);
    }

    const TranslationTableParser::Layout& _layout;
    Cells _header;
    TranslationTableParser::Table _table;
    std::map<std::string, std::size_t> _textsPerLanguage;
    std::size_t _rowsRead = 0;
    std::size_t _rowsSkipped = 0;
    std::size_t _rowsIncomplete = 0;
    std::size_t _textsLost = 0;
};
}  // namespace

std::optional<TranslationTableParser::Table> TranslationTableParser::Parse(std::string_view text) const
{
    const auto lines = Split(text, _layout.isExcel2016 ? '\r' : '\n');
    if (lines.size() < 2) {
        Log::Error("InternationalizationManager Import: Error less then 2 Lines");
        return std::nullopt;
    }
    const auto rows = Rows(lines);
    TableReader reader(_layout, rows.front().text);
    for (std::size_t i = 0; i < rows.size(); ++i) reader.Read(rows[i], i > 0);
    reader.LogSummary();
    return reader.Take();
}

std::string TranslationTableParser::EntryName(std::string_view language, std::string_view key)
{
    return std::string(language) + std::string(EntrySeparator) + std::string(key);
}

}  // namespace toytrain::localisation
