// Martial's stage layouts between the compressed text of the stage table and readable lines:
// decode prints one record a line, encode writes the compressed text back.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "devtools/martial/MAR_LayoutTool.h"

namespace {

constexpr const char* kUsage =
    "usage: martial-layout decode|encode|records [FILE] | table DIR\n"
    "  decode   compressed layout (FILE or standard input) to one record a line:\n"
    "           Kind x=.. y=.. w=.. h=.. rot=.. scale=.. param=.. (world units, degrees)\n"
    "  encode   such lines, or lines of the eight integers, to the compressed layout\n"
    "  records  such lines to the uncompressed record text (1004,-1400,...|...)\n"
    "  table    the stage table (JSON rows of id and layout) from DIR's readable <id>.txt files\n"
    "  Blank lines and lines starting with # are skipped; a bad line is refused with its number.\n";

// An empty path or "-" reads standard input to its end. A file is opened in binary mode so its
// bytes arrive unchanged. False means the file could not be opened; an empty file gives empty text
// and true.
bool ReadAll(const std::string& path, std::string& out) {
  if (path.empty() || path == "-") {
    out.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return true;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  out = buffer.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || std::string_view(argv[1]) == "--help") {
    std::fputs(kUsage, argc < 2 ? stderr : stdout);
    return argc < 2 ? 2 : 0;
  }
  std::string_view verb = argv[1];
  // Handled before any input is read, because its argument is a folder, by default the current
  // one, and not a FILE.
  if (verb == "table") {
    auto table = martial::MAR_LayoutTool::StageTable(argc == 3 ? argv[2] : ".");
    if (!table.ok) {
      std::fprintf(stderr, "martial-layout: %s\n", table.error.c_str());
      return 1;
    }
    std::printf("%s\n", table.text.c_str());
    return 0;
  }
  std::string path = argc == 3 ? argv[2] : "";
  std::string input;
  if (!ReadAll(path, input)) {
    std::fprintf(stderr, "martial-layout: cannot read %s\n", path.c_str());
    return 2;
  }
  martial::MAR_LayoutTool::Result result;
  if (verb == "decode") {
    result = martial::MAR_LayoutTool::Decode(input);
  } else if (verb == "encode") {
    result = martial::MAR_LayoutTool::Encode(input);
    // Added before ok is checked, which does no harm: the text of a failed result is not printed.
    result.text += '\n';
  } else if (verb == "records") {
    result = martial::MAR_LayoutTool::EncodeRecords(input);
    result.text += '\n';
  } else {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // Input that the tool refuses ends with 1; an unreadable file or an unknown verb ends with 2.
  if (!result.ok) {
    std::fprintf(stderr, "martial-layout: %s\n", result.error.c_str());
    return 1;
  }
  // Written by its length, so no character in the text is taken as a format or as the end.
  std::fwrite(result.text.data(), 1, result.text.size(), stdout);
  return 0;
}
