// Comparing with, and rewriting, the expected files committed beside the tests.
#include "tests/committed_fixtures.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

constexpr size_t kMostLinesShown = 40;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

} // namespace

bool UpdatingFixtures() {
    const char* update = std::getenv("BRX_UPDATE_FIXTURES");
    return update && std::string(update) == "1";
}

std::filesystem::path SourcePath(const std::string& relative) {
    return std::filesystem::path(BRX_SOURCE_DIR) / relative;
}

std::string CompareWithCommittedText(const std::filesystem::path& file, const std::string& actual) {
    if (UpdatingFixtures()) {
        std::ofstream(file, std::ios::binary) << actual;
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return file.string() + " is missing: run `make fixtures` to write it\n";
    std::stringstream committed;
    committed << in.rdbuf();
    if (committed.str() == actual) return {};

    auto expected = Lines(committed.str()), got = Lines(actual);
    std::ostringstream report;
    report << file.filename().string() << " differs (- committed, + this run):\n";
    std::string heading, shownHeading;
    size_t shown = 0;
    for (size_t i = 0; i < std::max(expected.size(), got.size()) && shown < kMostLinesShown; ++i) {
        const std::string* e = i < expected.size() ? &expected[i] : nullptr;
        const std::string* g = i < got.size() ? &got[i] : nullptr;
        if (e && e->rfind("== ", 0) == 0) heading = *e;
        if (e && g && *e == *g) continue;
        if (heading != shownHeading) report << heading << "\n", shownHeading = heading;
        report << "  line " << i + 1 << "\n";
        if (e) report << "  - " << *e << "\n";
        if (g) report << "  + " << *g << "\n";
        ++shown;
    }
    if (expected.size() != got.size())
        report << "(" << expected.size() << " lines committed, " << got.size() << " this run)\n";
    return report.str();
}
