#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/CSVRows.h"
#include "storage/threading/WorkerThread.h"

namespace tollavex {

class ThreadPool;
class SynchronizationContext;

// Splits the reference tables into rows and fields: at once, or on its own worker thread with
// the result handed back on the main thread.
//
// The rows and fields are CSVRows::Split's (see there).
class CSVReader {
  public:
    CSVReader() = delete;

    // Rows, the text that was split and the separator.
    using OnGetCSVDataCompleted = std::function<void(
        const CSVRows& rows, const std::shared_ptr<const std::string>& csvString, char splitChar)>;

    // A null text reads as an empty one.
    static CSVRows GetCSVData(std::shared_ptr<const std::string> csvString, char splitChar);
    static CSVRows GetCSVData(std::string csvString, char splitChar);

    // Work on the split rows that is too heavy for the main thread (making records of many
    // thousand rows); it runs on the worker, before the listener.
    using OnWorker = std::function<void(const CSVRows& rows)>;

    // Splits on the reader's worker thread and calls `listener` later on the calling (main)
    // thread. Parses run one after another, their listeners in the order they were asked for.
    static void GetCSVData(std::shared_ptr<const std::string> csvString, char splitChar,
                           OnGetCSVDataCompleted listener);
    // The same, with `onWorker` run on the rows right after the split.
    static void GetCSVData(std::shared_ptr<const std::string> csvString, char splitChar,
                           OnWorker onWorker, OnGetCSVDataCompleted listener);

    class GetCSVDataTask final : public WorkerThread::Task {
      public:
        GetCSVDataTask(std::shared_ptr<const std::string> csvString, char splitChar,
                       OnGetCSVDataCompleted listener, OnWorker onWorker = {});

        void Execute() override;
        void OnFinished() override;
        void Enable() override {}
        void Disable() override {}

        std::shared_ptr<const std::string> csvString;
        char splitChar;
        // None until executed.
        std::optional<CSVRows> result;
        OnGetCSVDataCompleted listener;
        OnWorker onWorker;
    };

  private:
    // The one-thread pool, made on first use. A worker delivers to the main thread it was made
    // on, so a new engine (a new main-thread context) gets a new pool.
    static ThreadPool& Pool();

    static std::unique_ptr<ThreadPool> threadPool;
    static std::shared_ptr<SynchronizationContext> threadPoolHome;
};

}  // namespace tollavex
