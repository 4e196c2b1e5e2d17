#include "platform/scene/scene_file.hpp"

#include <fstream>
#include <iterator>

namespace rw {

using nlohmann::json;

namespace {

// Line and column of a byte offset, for parse error messages.
std::string lineColumn(const std::string& text, size_t offset) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') { ++line; column = 1; } else { ++column; }
  }
  return std::to_string(line) + ":" + std::to_string(column);
}

}  // namespace

namespace {

// Hands the parser the text a character at a time and tells `report` how far it has got,
// every 64 KiB, so a large scene's parse shows progress.
class ProgressIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  ProgressIterator(const char* at, const std::string& text, const std::function<void(float)>* report)
      : at_(at), begin_(text.data()), size_(text.size()), report_(report) {}
  const char& operator*() const { return *at_; }
  ProgressIterator& operator++() {
    ++at_;
    if (report_ && ((at_ - begin_) & 0xffff) == 0) (*report_)(static_cast<float>(at_ - begin_) / static_cast<float>(size_));
    return *this;
  }
  ProgressIterator operator++(int) {
    ProgressIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const ProgressIterator& o) const { return at_ == o.at_; }
  bool operator!=(const ProgressIterator& o) const { return at_ != o.at_; }

 private:
  const char* at_;
  const char* begin_;
  size_t size_;
  const std::function<void(float)>* report_;
};

}  // namespace

namespace {

// How deep objects and arrays may nest in a scene or template file: the builder, the dump and
// the JSON library itself walk a document on the stack. Real files nest a few dozen deep.
constexpr int kMaxNesting = 512;

// Where the text first nests deeper than kMaxNesting, or npos. Strings and comments do not
// count; the text need not be valid JSON (the parser says what is wrong with it).
size_t tooDeepAt(const std::string& text) {
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (c == '/' && text.compare(i, 2, "//") == 0) {
      if ((i = text.find('\n', i)) == std::string::npos) break;
    } else if (c == '/' && text.compare(i, 2, "/*") == 0) {
      if ((i = text.find("*/", i + 2)) == std::string::npos) break;
      ++i;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxNesting) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string::npos;
}

// The library's message without its "[json.exception.x.N] " prefix.
std::string detailOf(const json::exception& e) {
  std::string what = e.what();
  auto close = what.find("] ");
  return close != std::string::npos ? what.substr(close + 2) : what;
}

}  // namespace

json parseJsonText(const std::string& text, const std::string& displayName, const std::function<void(float)>& progress) {
  if (size_t at = tooDeepAt(text); at != std::string::npos)
    throw SceneError(displayName + ":" + lineColumn(text, at) + ": objects and arrays nest more than " +
                     std::to_string(kMaxNesting) + " deep");
  try {
    if (!progress) return json::parse(text, nullptr, true, /*ignore_comments=*/true);
    ProgressIterator first(text.data(), text, &progress), last(text.data() + text.size(), text, nullptr);
    json doc = json::parse(first, last, nullptr, true, /*ignore_comments=*/true);
    progress(1.0f);
    return doc;
  } catch (const json::parse_error& e) {
    std::string what = e.what();
    // nlohmann's message starts with "[json.exception.parse_error.101] parse error at line L, column C: ..."
    auto colon = what.find(": ");
    std::string detail = colon != std::string::npos ? what.substr(colon + 2) : what;
    throw SceneError(displayName + ":" + lineColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ": not valid JSON: " + detail);
  } catch (const json::exception& e) {
    // A number too large for a double: the library names the number but not where it stands.
    std::string detail = detailOf(e);
    std::string where;
    if (auto q = detail.find('\''); q != std::string::npos) {
      std::string number = detail.substr(q + 1, detail.rfind('\'') - q - 1);
      if (size_t at = number.empty() ? std::string::npos : text.find(number); at != std::string::npos)
        where = ":" + lineColumn(text, at);
    }
    throw SceneError(displayName + where + ": not a usable number: " + detail);
  }
}

json parseJsonFile(const std::filesystem::path& file, const std::string& displayName,
                   const std::function<void(float)>& progress) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SceneError(displayName + ": cannot read the file");
  in.seekg(0, std::ios::end);
  auto size = static_cast<size_t>(std::max<std::streamoff>(0, in.tellg()));
  in.seekg(0);
  std::string text(size, '\0');
  // Reading takes a small part of the time, parsing the rest.
  constexpr float kReadShare = 0.1f;
  constexpr size_t kChunk = 64 * 1024;
  for (size_t done = 0; done < size;) {
    size_t n = std::min(kChunk, size - done);
    in.read(text.data() + done, static_cast<std::streamsize>(n));
    done += n;
    if (progress) progress(static_cast<float>(done) / static_cast<float>(size) * kReadShare);
  }
  if (!progress) return parseJsonText(text, displayName);
  return parseJsonText(text, displayName, [&](float f) { progress(kReadShare + (1 - kReadShare) * f); });
}

}  // namespace rw
