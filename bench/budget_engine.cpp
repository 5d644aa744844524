// The budget engine at its limit: 500 records a side. A refresh sorts both sides and forms
// every grid text, total and caption; the aim is under 10 ms. Open and save run on a real
// file in the temporary folder.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "budget/budget_file.h"
#include "budget/budget_model.h"
#include "budget/budget_view.h"

namespace {

using namespace plenvora;
using namespace plenvora::budget;

// Shuffled descriptions with shared prefixes and repeated amounts, so both sorts do real
// work and meet equal keys.
BudgetModel FullBudget() {
  static const char* const kWords[] = {"Rent", "food", "Car loan", "Insurance", "phone",
                                       "Gas", "Water", "Club fee", "4 wheels", "Savings"};
  std::mt19937 random(20240601);
  BudgetModel model;
  for (const Side side : {Side::Income, Side::Expenses}) {
    for (int i = 0; i < kMaxRecords; ++i) {
      const std::string name = std::string(kWords[random() % 10]) + " " + std::to_string(random() % 1000);
      const Currency amount = Currency::FromRaw(static_cast<std::int64_t>(random() % 200) * 25000);
      const Currency payments = Currency::FromWhole(static_cast<int>(1 + random() % 52));
      model.AppendRecord(side, name, amount, payments);
    }
  }
  return model;
}

// A refresh after the order was changed: both sides start unsorted for this key.
void BM_RefreshUnsorted(benchmark::State& state) {
  const BudgetModel original = FullBudget();
  const SortKey key = static_cast<SortKey>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    BudgetModel model = original;
    state.ResumeTiming();
    BudgetView view = RefreshBudget(model, {key, Period::kMonthly}, "$", kPlainSymbols);
    benchmark::DoNotOptimize(view);
  }
}
BENCHMARK(BM_RefreshUnsorted)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// The usual refresh after an edit or a period change: the sides are already in order.
void BM_RefreshSorted(benchmark::State& state) {
  BudgetModel model = FullBudget();
  RefreshBudget(model, {SortKey::NamesAZ, Period::kMonthly}, "$", kPlainSymbols);
  for (auto _ : state) {
    BudgetView view = RefreshBudget(model, {SortKey::NamesAZ, Period::kWeekly}, "$", kPlainSymbols);
    benchmark::DoNotOptimize(view);
  }
}
BENCHMARK(BM_RefreshSorted)->Unit(benchmark::kMillisecond);

std::string BenchFile() {
  return (std::filesystem::temp_directory_path() / ("plenvora-bench-" + std::to_string(::getpid()) + ".bgt")).string();
}

void BM_SaveFile(benchmark::State& state) {
  const BudgetModel model = FullBudget();
  const std::string path = BenchFile();
  for (auto _ : state) {
    auto failure = SaveBudgetFile(path, model.Tables());
    if (failure) state.SkipWithError("save failed");
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_SaveFile)->Unit(benchmark::kMillisecond);

void BM_OpenFile(benchmark::State& state) {
  const BudgetModel saved = FullBudget();
  const std::string path = BenchFile();
  if (SaveBudgetFile(path, saved.Tables())) state.SkipWithError("save failed");
  BudgetModel model;
  for (auto _ : state) {
    auto failure = OpenBudgetFile(path, model);
    if (failure) state.SkipWithError("open failed");
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_OpenFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
