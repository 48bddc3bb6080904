/*
 * Offers CSVRows::Split as a direct call and as a queued one. The queued call packs the text,
 * separator and callbacks into a task; Execute keeps the split rows in the task and runs onWorker
 * on them, and OnFinished passes the same rows to the listener. The static pool and the context it
 * belongs to are replaced together in Pool.
 */
#include "core/data/CSVReader.h"

#include "platform/engine/SynchronizationContext.h"
#include "storage/threading/ThreadPool.h"

namespace tollavex {

std::unique_ptr<ThreadPool> CSVReader::threadPool;
std::shared_ptr<SynchronizationContext> CSVReader::threadPoolHome;

CSVRows CSVReader::GetCSVData(std::shared_ptr<const std::string> csvString, char splitChar) {
    return CSVRows::Split(std::move(csvString), splitChar);
}

CSVRows CSVReader::GetCSVData(std::string csvString, char splitChar) {
    // The text moves into shared ownership because the returned rows hold views into it.
    return GetCSVData(std::make_shared<const std::string>(std::move(csvString)), splitChar);
}

void CSVReader::GetCSVData(std::shared_ptr<const std::string> csvString, char splitChar,
                           OnGetCSVDataCompleted listener) {
    GetCSVData(std::move(csvString), splitChar, OnWorker(), std::move(listener));
}

void CSVReader::GetCSVData(std::shared_ptr<const std::string> csvString, char splitChar,
                           OnWorker onWorker, OnGetCSVDataCompleted listener) {
    Pool().AddTask(std::make_shared<GetCSVDataTask>(std::move(csvString), splitChar,
                                                    std::move(listener), std::move(onWorker)));
}

ThreadPool& CSVReader::Pool() {
    auto home = SynchronizationContext::Current();
    // A call made under a different context tears down the existing pool, so queued calls belong
    // on the main thread.
    if (!threadPool || home != threadPoolHome) {
        // The old pool's worker may wait on a closed context; destroying the pool releases it.
        threadPool.reset();
        threadPool = std::make_unique<ThreadPool>(1);
        threadPoolHome = std::move(home);
    }
    return *threadPool;
}

CSVReader::GetCSVDataTask::GetCSVDataTask(std::shared_ptr<const std::string> csvString,
                                          char splitChar, OnGetCSVDataCompleted listener,
                                          OnWorker onWorker)
    : csvString(std::move(csvString)),
      splitChar(splitChar),
      listener(std::move(listener)),
      onWorker(std::move(onWorker)) {}

void CSVReader::GetCSVDataTask::Execute() {
    result = GetCSVData(csvString, splitChar);
    if (onWorker)
        onWorker(*result);
}

void CSVReader::GetCSVDataTask::OnFinished() {
    // The listener gets the text the fields point into, which is a mended copy if csvString was
    // not valid UTF-8.
    if (listener && result)
        listener(*result, result->Text(), splitChar);
}

}  // namespace tollavex
