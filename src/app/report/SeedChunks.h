#pragma once
// What the adding-up of a report no longer holds in memory: the figures that grow with the seeds
// (each mission's values per seed, each seed's line of report.json), written a chunk of seeds at
// a time to files in a folder of its own and read back when the report is written. The folder and
// its files go with the object.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ms {

class AtomicFileWriter;

// One seed's line of report.json, as the file holds it, and where the seed came from.
struct SeedLine {
  std::uint64_t seed = 0;
  std::uint64_t order = 0;  // the how-manieth summary added
  std::string text;
  std::string source;
};

class SeedChunks {
 public:
  // Some series of the same length in one chunk: series i is `count` values from
  // offset + i * count values.
  struct Part {
    std::uint32_t chunk = 0;
    std::uint32_t count = 0;
    std::uint64_t offset = 0;
  };

  // Creates `folder`, which must not be there yet.
  explicit SeedChunks(std::filesystem::path folder);
  ~SeedChunks();
  SeedChunks(const SeedChunks&) = delete;
  SeedChunks& operator=(const SeedChunks&) = delete;

  // Starts the next chunk; Put and PutLines add to it, End writes it into place.
  void Begin();
  Part Put(std::initializer_list<std::span<const double>> series);
  void PutLines(std::vector<SeedLine>& lines);  // sorted here, by seed then order
  void End();

  // True until the first chunk is written.
  bool empty() const { return lines_.empty(); }
  // Appends series `index` of `part` to `values`.
  void Read(const Part& part, std::size_t index, std::vector<double>& values) const;
  // Calls `each` with every line of every chunk, by seed then order, a few kilobytes of each
  // chunk in memory at a time.
  void ForEachLine(const std::function<void(const SeedLine&)>& each) const;

 private:
  struct Lines {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
  };
  std::filesystem::path File(std::size_t chunk) const;
  void Append(std::string_view bytes);

  std::filesystem::path folder_;
  std::vector<Lines> lines_;  // per chunk written
  std::unique_ptr<AtomicFileWriter> open_;
  std::uint64_t written_ = 0;  // bytes of the open chunk
  Lines openLines_;
};

// Sorts `lines` by seed then order, as every chunk holds them.
void SortLines(std::vector<SeedLine>& lines);

}  // namespace ms
