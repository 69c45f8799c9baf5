/*
 * Spills figures to one file per chunk and merges the chunks' sorted lines back into one sequence.
 * A chunk goes through Begin, then Put and PutLines, then End, which commits the file and notes
 * where its lines lie; Read and ForEachLine work on chunks that have ended. written_ counts the
 * bytes appended to the open chunk and so supplies each offset. Numbers are stored as raw memory,
 * so a reader must share the writer's layout.
 */
#include "app/report/SeedChunks.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <queue>
#include <stdexcept>

#include "platform/store/AtomicFile.h"

namespace ms {

namespace {

namespace fs = std::filesystem;

// How much of each chunk's lines is read at a time while they are merged.
constexpr std::size_t kLinesBlock = 8 << 10;

// A line in a chunk: seed, order, the text's and the source's lengths, then both.
struct LineHeader {
  std::uint64_t seed;
  std::uint64_t order;
  std::uint32_t textSize;
  std::uint32_t sourceSize;
};

// A seed added twice has two lines, which order tells apart, so the merged sequence does not
// depend on which chunk holds which.
bool Before(const SeedLine& a, const SeedLine& b) {
  return a.seed != b.seed ? a.seed < b.seed : a.order < b.order;
}

// One chunk's lines, read a block at a time.
class LineCursor {
 public:
  LineCursor(fs::path file, std::uint64_t offset, std::uint64_t size)
      : file_(std::move(file)), next_(offset), end_(offset + size) {}

  // Reads the next line into `line`; false at the end of the chunk's lines.
  bool Next(SeedLine& line) {
    if (buffer_.size() == at_ && next_ == end_) return false;
    LineHeader header{};
    // Copied out rather than cast, since texts of any length come before it and the header may sit
    // unaligned.
    std::memcpy(&header, Take(sizeof header), sizeof header);
    line.seed = header.seed;
    line.order = header.order;
    line.text.assign(Take(header.textSize), header.textSize);
    line.source.assign(Take(header.sourceSize), header.sourceSize);
    return true;
  }

 private:
  // The pointer holds only until the next Take, which may shift or regrow the buffer; Next
  // therefore copies each piece before it asks for another.
  const char* Take(std::size_t bytes) {
    if (buffer_.size() - at_ < bytes) {
      buffer_.erase(0, at_);
      at_ = 0;
      // Reads at least a block, more for a long line, and never past the chunk's lines. With 10
      // bytes left over and 24 asked for, 14 are missing, so 8192 are read, or what remains if
      // that is less.
      const std::uint64_t wanted = std::min<std::uint64_t>(std::max(bytes - buffer_.size(), kLinesBlock), end_ - next_);
      if (buffer_.size() + wanted < bytes) throw std::runtime_error(file_.string() + ": a line is cut short");
      buffer_ += ReadFilePart(file_, next_, static_cast<std::size_t>(wanted));
      next_ += wanted;
    }
    const char* taken = buffer_.data() + at_;
    at_ += bytes;
    return taken;
  }

  fs::path file_;
  std::uint64_t next_;
  std::uint64_t end_;
  std::string buffer_;
  std::size_t at_ = 0;
};

}  // namespace

void SortLines(std::vector<SeedLine>& lines) { std::sort(lines.begin(), lines.end(), Before); }

SeedChunks::SeedChunks(fs::path folder) : folder_(std::move(folder)) {
  // create_directory gives false for a folder that exists. Throwing here means the destructor does
  // not run, so a folder made by someone else is not touched.
  if (!fs::create_directory(folder_))
    throw std::runtime_error("cannot add up the report in " + folder_.string() + ": it is there already");
}

SeedChunks::~SeedChunks() {
  open_.reset();
  try {
    for (std::size_t chunk = 0; chunk < lines_.size(); ++chunk) RemoveFile(File(chunk));
  } catch (const std::runtime_error&) {
    // The folder around it is thrown away as well.
  }
  // The overload with an error code does not throw, as a destructor must not; it removes the
  // folder only if it is empty.
  std::error_code error;
  fs::remove(folder_, error);
}

fs::path SeedChunks::File(std::size_t chunk) const { return folder_ / fmt::format("chunk-{}", chunk); }

void SeedChunks::Begin() {
  open_ = std::make_unique<AtomicFileWriter>(File(lines_.size()));
  written_ = 0;
  openLines_ = {};
}

void SeedChunks::Append(std::string_view bytes) {
  open_->Write(bytes);
  written_ += bytes.size();
}

SeedChunks::Part SeedChunks::Put(std::initializer_list<std::span<const double>> series) {
  // The open chunk's number is lines_.size(), because End has yet to add its entry. The offset is
  // taken before the first Append moves written_.
  const Part part{static_cast<std::uint32_t>(lines_.size()),
                  static_cast<std::uint32_t>(series.size() > 0 ? series.begin()->size() : 0), written_};
  for (const std::span<const double> values : series) {
    if (values.size() != part.count) throw std::logic_error("the series of one part differ in length");
    Append({reinterpret_cast<const char*>(values.data()), values.size_bytes()});
  }
  return part;
}

void SeedChunks::PutLines(std::vector<SeedLine>& lines) {
  SortLines(lines);
  // One call per chunk: a second would replace the offset and size, and ForEachLine would no
  // longer reach the first call's lines.
  openLines_.offset = written_;
  std::string bytes;
  for (const SeedLine& line : lines) {
    const LineHeader header{line.seed, line.order, static_cast<std::uint32_t>(line.text.size()),
                            static_cast<std::uint32_t>(line.source.size())};
    bytes.assign(reinterpret_cast<const char*>(&header), sizeof header);
    bytes += line.text;
    bytes += line.source;
    Append(bytes);
  }
  openLines_.size = written_ - openLines_.offset;
}

void SeedChunks::End() {
  open_->Commit();
  open_.reset();
  lines_.push_back(openLines_);
}

void SeedChunks::Read(const Part& part, std::size_t index, std::vector<double>& values) const {
  const std::size_t bytes = std::size_t{part.count} * sizeof(double);
  // With count 3, offset 48 and index 2, a series is 24 bytes and the read starts at 48 + 2 * 24 =
  // 96.
  const std::string read = ReadFilePart(File(part.chunk), part.offset + index * bytes, bytes);
  const std::size_t at = values.size();
  values.resize(at + part.count);
  std::memcpy(values.data() + at, read.data(), bytes);
}

void SeedChunks::ForEachLine(const std::function<void(const SeedLine&)>& each) const {
  struct Head {
    SeedLine line;
    std::size_t chunk;
  };
  // priority_queue keeps its greatest element on top, so the comparison is reversed to bring up
  // the smallest line.
  const auto later = [](const Head& a, const Head& b) { return Before(b.line, a.line); };
  std::priority_queue<Head, std::vector<Head>, decltype(later)> heads(later);
  std::vector<LineCursor> cursors;
  cursors.reserve(lines_.size());
  for (std::size_t chunk = 0; chunk < lines_.size(); ++chunk) {
    cursors.emplace_back(File(chunk), lines_[chunk].offset, lines_[chunk].size);
    Head head{{}, chunk};
    if (cursors.back().Next(head.line)) heads.push(std::move(head));
  }
  while (!heads.empty()) {
    Head head = heads.top();
    heads.pop();
    each(head.line);
    // The heap holds at most one line per chunk, that chunk's smallest unread one, so only the
    // chunk just used needs refilling.
    if (cursors[head.chunk].Next(head.line)) heads.push(std::move(head));
  }
}

}  // namespace ms
