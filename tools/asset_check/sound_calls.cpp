/*
 * Finds the sounds that C++ sources ask for by matching text, without parsing the language.
 * Comments are blanked first, then regular expressions pick out constant declarations and play
 * calls, and each call's first argument is resolved to literals and from there to sound names.
 * SourceSounds drives this over whole folders in two passes, because a call may use a constant
 * declared in a file that is read later.
 */
#include "tools/asset_check/sound_calls.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <system_error>

namespace {

bool IsIdentifierChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// Copies a quoted literal starting at `i` (the opening quote) and returns the index after it.
std::size_t CopyQuoted(std::string_view text, std::size_t i, std::string& out) {
    const char quote = text[i];
    out += text[i++];
    // A line break also ends the literal, so an unpaired quote cannot swallow the lines after it.
    while (i < text.size() && text[i] != quote && text[i] != '\n') {
        // The backslash and the character after it are copied together, so an escaped quote does
        // not end the literal.
        if (text[i] == '\\' && i + 1 < text.size()) {
            out += text[i++];
        }
        out += text[i++];
    }
    if (i < text.size()) {
        out += text[i++];
    }
    return i;
}

// Copies a raw string literal R"delim(...)delim" starting at `i` (the R).
std::size_t CopyRaw(std::string_view text, std::size_t i, std::string& out) {
    const std::size_t open = text.find('(', i);
    // Without an opening parenthesis there is no delimiter to search for, so the rest of the text
    // is copied as it is.
    if (open == std::string_view::npos) {
        out += text.substr(i);
        return text.size();
    }
    // For R"x(a)x" the delimiter is x, so the search is for )x" and a plain quote inside the
    // literal does not end it.
    const std::string close = ")" + std::string(text.substr(i + 2, open - i - 2)) + "\"";
    const std::size_t end = text.find(close, open);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end + close.size();
    out += text.substr(i, stop - i);
    return stop;
}

// Keeps the length and the line breaks, so offsets and line numbers stay valid after blanking.
std::string Blank(std::string_view comment) {
    std::string out(comment);
    std::replace_if(
        out.begin(), out.end(), [](char c) { return c != '\n'; }, ' ');
    return out;
}

std::size_t LineAt(std::string_view text, std::size_t position) {
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + position, '\n'));
}

// "5" or "05" as the game writes it: at least two digits.
std::string TwoDigits(std::string digits) {
    // Strips leading zeros but keeps the last digit: "005" becomes "5" and then "05", "000"
    // becomes "00", and "123" is unchanged.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    return digits.size() < 2 ? "0" + digits : digits;
}

// The sound that the literal `value` names in a call to `function`, or "" for none.
std::string SoundOf(std::string_view function, const std::string& value) {
    // Allows an unsigned suffix: 5u in a PlaySound call gives "SE-05", and in a PlayMusic call
    // "BGM-05".
    static const std::regex number(R"(([0-9]+)[uU]?)");
    std::smatch match;
    if (std::regex_match(value, match, number)) {
        return (function == "PlayMusic" ? "BGM-" : "SE-") + TwoDigits(match[1].str());
    }
    // Quoted text counts only for PlaySound, and the quotes are removed. The size test keeps a
    // lone quote character from passing as both ends.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"' &&
        function == "PlaySound") {
        return value.substr(1, value.size() - 2);
    }
    return "";
}

}  // namespace

std::string WithoutComments(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (c == '/' && next == '/') {
            // The line break is left out of the comment and copied by the next round; the last
            // line may have none.
            const std::size_t end = std::min(text.find('\n', i), text.size());
            out += Blank(text.substr(i, end - i));
            i = end;
        } else if (c == '/' && next == '*') {
            const std::size_t close = text.find("*/", i + 2);
            const std::size_t end = close == std::string_view::npos ? text.size() : close + 2;
            out += Blank(text.substr(i, end - i));
            // Has to come before the plain quote case, which would end a raw string at its first
            // inner quote. An R that ends a longer identifier does not count.
            i = end;
        } else if (c == 'R' && next == '"' && (i == 0 || !IsIdentifierChar(text[i - 1]))) {
            i = CopyRaw(text, i, out);
        } else if (c == '"' || (c == '\'' && (i == 0 || !IsIdentifierChar(text[i - 1])))) {
            // A quote after a digit or letter is a digit separator (1'000), not a character.
            i = CopyQuoted(text, i, out);
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// Records declarations whose value is a single number or quoted text. Values are added to those
// already there, so a name declared as 5 in one file and 7 in another keeps both.
void CollectConstants(std::string_view text, SourceConstants& constants) {
    static const std::regex constant(
        R"(\bconst(?:expr)?\s+(?:[\w:]+\s+)+(\w+)\s*(?:=\s*|\{\s*)("(?:[^"\\\n]|\\.)*"|[0-9]+[uU]?)\s*[;},])");
    const std::string code = WithoutComments(text);
    for (std::sregex_iterator it(code.begin(), code.end(), constant), end; it != end; ++it) {
        constants[(*it)[1].str()].insert((*it)[2].str());
    }
}

NameReferences SoundCalls(std::string_view file, std::string_view text,
                          const SourceConstants& constants) {
    // Takes the first argument only, up to a comma or closing parenthesis. An argument that itself
    // contains a parenthesis, such as a nested call, does not match.
    static const std::regex call(
        R"(\b(PlaySoundLoop|PlaySound|PlayMusic)\s*\(\s*("(?:[^"\\\n]|\\.)*"|[^(),;"]*?)\s*[,)])");
    // Captures the last part of a qualified name, as constants are stored unqualified:
    // Audio::kHideSound is looked up as kHideSound.
    static const std::regex identifier(R"((?:[A-Za-z_]\w*::)*([A-Za-z_]\w*))");
    const std::string code = WithoutComments(text);
    // The file's own constant of a name is the one its calls mean.
    SourceConstants own;
    CollectConstants(text, own);
    NameReferences out;
    for (std::sregex_iterator it(code.begin(), code.end(), call), end; it != end; ++it) {
        const std::string function = (*it)[1].str();
        const std::string argument = (*it)[2].str();
        // Shows the argument as written, so a constant with several values gives several
        // references with the same place.
        const std::string place =
            fmt::format("{}:{}: {}({})", file,
                        LineAt(code, static_cast<std::size_t>(it->position())), function, argument);
        std::vector<std::string> values = {argument};
        std::smatch match;
        if (std::regex_match(argument, match, identifier)) {
            // The name itself is no literal. If neither map knows it, values stays empty and the
            // call adds nothing.
            values.clear();
            const auto mine = own.find(match[1].str());
            const auto anywhere = constants.find(match[1].str());
            if (mine != own.end()) {
                values.assign(mine->second.begin(), mine->second.end());
            } else if (anywhere != constants.end()) {
                values.assign(anywhere->second.begin(), anywhere->second.end());
            }
        }
        for (const auto& value : values) {
            // Also drops what the pattern picks up from declarations: "int id" is neither a number
            // nor quoted text.
            if (std::string sound = SoundOf(function, value); !sound.empty()) {
                out.push_back({place, std::move(sound)});
            }
        }
    }
    return out;
}

NameReferences SourceSounds(const std::vector<std::filesystem::path>& folders) {
    std::vector<std::filesystem::path> files;
    for (const auto& folder : folders) {
        std::error_code error;
        for (std::filesystem::recursive_directory_iterator it(folder, error), end;
             !error && it != end; it.increment(error)) {
            const auto extension = it->path().extension();
            if (it->is_regular_file() && (extension == ".cpp" || extension == ".h")) {
                files.push_back(it->path());
            }
        }
    }
    // Directory iteration has no fixed order; sorting makes the report the same on each run.
    std::sort(files.begin(), files.end());

    std::vector<std::string> texts;
    SourceConstants constants;
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // Pushed for each file, even when nothing could be read, because the second pass pairs
        // texts and files by index.
        texts.push_back(text.str());
        CollectConstants(texts.back(), constants);
    }
    NameReferences out;
    // Starts only once constants holds the values of all files.
    for (std::size_t f = 0; f < files.size(); ++f) {
        auto found = SoundCalls(files[f].generic_string(), texts[f], constants);
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}
