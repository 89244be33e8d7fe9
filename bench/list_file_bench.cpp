// Reading a list file into the in-memory list view and writing it back, in bytes per second, at
// 10k, 100k and 1M rows, against the plain iostream way of doing the same.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ratio_reporter.h"
#include "table/hotkey_columns.h"
#include "table/list_file_reader.h"
#include "table/list_file_writer.h"
#include "table/memory_list_view.h"

namespace {

namespace fs = std::filesystem;
using quintrel::MemoryListView;

// The folder is made on the first call and shared by every benchmark in the process; the static's
// initialiser runs only once, so create_directories is not repeated.
const fs::path& benchFolder() {
  static const fs::path folder = [] {
    fs::path path = fs::temp_directory_path() / "quintrel-bench";
    fs::create_directories(path);
    return path;
  }();
  return folder;
}

// A list file of rows typical of real use: short numbers, hotkey texts, the two click kinds.
const fs::path& listFile(int rows) {
  // One file per row count, kept for the rest of the process. try_emplace reports added only the
  // first time a count is asked for, so each file is written once per run, overwriting whatever an
  // earlier run left.
  static std::map<int, fs::path> files;
  auto [it, added] =
      files.try_emplace(rows, benchFolder() / ("hotkey-" + std::to_string(rows) + ".txt"));
  if (added) {
    static const char* kHotkeys[] = {"Ctrl + F1", "Shift + Alt + Num 7", "F5",
                                     "Ctrl + Shift + Alt + \xA1\xFB", "Alt + Num +"};
    static const char* kKinds[] = {"\xD7\xF3\xBC\xFC\xB5\xA5\xBB\xF7",
                                   "\xD3\xD2\xBC\xFC\xB5\xA5\xBB\xF7"};
    std::string text;
    // Each row is five cells, each ended by a bar, then CRLF. For i = 1 the row is "2|Shift + Alt
    // + Num 7|7|13|" plus the second kind and "|\r\n". The coordinates wrap at 1920 and 1080.
    for (int i = 0; i < rows; ++i) {
      text += std::to_string(i + 1) + '|' + kHotkeys[i % 5] + '|' + std::to_string(i * 7 % 1920) +
              '|' + std::to_string(i * 13 % 1080) + '|' + kKinds[i % 2] + "|\r\n";
    }
    // Binary mode keeps the CRLF bytes as they are. The temporary stream closes at the end of this
    // statement, so the file is complete before any benchmark reads it or asks for its size.
    std::ofstream(it->second, std::ios::binary).write(text.data(), static_cast<long>(text.size()));
  }
  return it->second;
}

void loadQuintrel(benchmark::State& state) {
  const fs::path& path = listFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // A fresh view on each iteration makes every load start from empty. Its destruction runs with
    // timing paused, so only the load is measured.
    auto view = std::make_unique<MemoryListView>(quintrel::hotkeyColumnCaptions());
    quintrel::loadListFile(*view, path, quintrel::kListSeparator);
    benchmark::DoNotOptimize(view->GetCount());
    state.PauseTiming();
    view.reset();
    state.ResumeTiming();
  }
  // Bytes are counted as the file's size per iteration, so the reported rate is file bytes read
  // per second.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(path)));
}

// The alternative: std::getline per line, std::string::find per field, a vector per row.
void loadBaseline(benchmark::State& state) {
  const fs::path& path = listFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto rows = std::make_unique<std::vector<std::vector<std::string>>>();
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      // getline leaves the CR of CRLF on the line.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::vector<std::string> cells;
      std::size_t start = 0;
      // Each bar closes a cell. After the trailing bar, start equals the line's size, so
      // "1|F5|0|0|k|" yields exactly five cells and no empty sixth one.
      for (std::size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1) {
        cells.push_back(line.substr(start, bar - start));
      }
      // This only adds a cell for a line whose last cell has no closing bar.
      if (start < line.size()) cells.push_back(line.substr(start));
      // Short rows are padded with empty cells and long ones cut to five, so every row matches the
      // view's five columns.
      cells.resize(5);
      rows->push_back(std::move(cells));
    }
    benchmark::DoNotOptimize(rows->size());
    state.PauseTiming();
    rows.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(path)));
}

void writeQuintrel(benchmark::State& state) {
  const fs::path& source = listFile(static_cast<int>(state.range(0)));
  // The view is loaded once, before timing starts, so only writing is measured.
  MemoryListView view(quintrel::hotkeyColumnCaptions());
  quintrel::loadListFile(view, source, quintrel::kListSeparator);
  const fs::path target = benchFolder() / "written.txt";
  for (auto _ : state) {
    const auto result = quintrel::writeListText(view, target, quintrel::kListHeader,
                                                quintrel::kListSeparator, false);
    // A failed save marks this benchmark as errored, and the ratio reporter then skips it.
    if (!result.saved()) state.SkipWithError("save failed");
  }
  // The byte count comes from the source file, so both write benchmarks divide by the same number.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(source)));
}

// The alternative: an ofstream written cell by cell, truncating the file in place.
void writeBaseline(benchmark::State& state) {
  const fs::path& source = listFile(static_cast<int>(state.range(0)));
  MemoryListView view(quintrel::hotkeyColumnCaptions());
  quintrel::loadListFile(view, source, quintrel::kListSeparator);
  const fs::path target = benchFolder() / "written-baseline.txt";
  for (auto _ : state) {
    // The stream is destroyed at the end of each iteration, so its flush and close are part of the
    // timed work.
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    for (int row = 0; row < view.GetCount(); ++row) {
      for (int column = 0; column < 5; ++column) out << view.GetCaption(row, column) << '|';
      out << "\r\n";
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(source)));
}

void rowCounts(benchmark::internal::Benchmark* bench) {
  // Real time is used because most of the work is file I/O, which CPU time would not fully count.
  bench->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

// Names take the form group/implementation. The ratio reporter pairs "ListLoad/quintrel" with
// "ListLoad/getline" at the same row count.
BENCHMARK(loadQuintrel)->Name("ListLoad/quintrel")->Apply(rowCounts);
BENCHMARK(loadBaseline)->Name("ListLoad/getline")->Apply(rowCounts);
BENCHMARK(writeQuintrel)->Name("ListWrite/quintrel")->Apply(rowCounts);
BENCHMARK(writeBaseline)->Name("ListWrite/ofstream")->Apply(rowCounts);

}  // namespace

int main(int argc, char** argv) { return quintrel::bench::runWithRatios(argc, argv); }
