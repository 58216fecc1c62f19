#include "core/csv_fields.h"

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

void SplitFields(std::string_view line, char separator, std::vector<std::string_view>& fields) {
    fields.clear();
    std::size_t pos = 0;
    for (;;) {
        std::size_t next = line.find(separator, pos);
        std::string_view field = Trim(
            line.substr(pos, next == std::string_view::npos ? std::string_view::npos : next - pos));
        if (!field.empty() && field.front() == '"') {
            // The quoted text may hold the separator: seek the closing quote from the opening one.
            const std::size_t open = line.find('"', pos);
            std::size_t close = open + 1;
            for (;;) {
                close = line.find('"', close);
                if (close == std::string_view::npos) break;
                if (close + 1 < line.size() && line[close + 1] == '"') {
                    close += 2;
                    continue;
                }
                break;
            }
            if (close == std::string_view::npos) {
                field = line.substr(open + 1);  // unclosed: the rest of the line
                next = std::string_view::npos;
            } else {
                field = line.substr(open + 1, close - open - 1);
                next = line.find(separator, close + 1);
            }
        }
        fields.push_back(field);
        if (next == std::string_view::npos) return;
        pos = next + 1;
    }
}

char GuessSeparator(std::string_view header) {
    std::size_t commas = 0, semicolons = 0;
    bool quoted = false;
    for (const char c : header) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == ',') ++commas;
        if (c == ';') ++semicolons;
    }
    return semicolons > commas ? ';' : ',';
}
