#include "core/data/CSVReader.h"

#include <algorithm>

#include "core/data/WhiteSpace.h"
#include "platform/engine/SynchronizationContext.h"
#include "storage/threading/ThreadPool.h"

namespace tollavex {

std::unique_ptr<ThreadPool> CSVReader::threadPool;
std::shared_ptr<SynchronizationContext> CSVReader::threadPoolHome;

CSVRows::Row CSVRows::operator[](size_t row) const {
    const size_t begin = row == 0 ? 0 : rowEnds[row - 1];
    return Row(fields.data() + begin, rowEnds[row] - begin);
}

CSVRows CSVReader::GetCSVData(std::shared_ptr<const std::string> csvString, char splitChar) {
    CSVRows rows;
    rows.text = csvString ? std::move(csvString) : std::make_shared<const std::string>();
    const std::string_view text = *rows.text;

    // Counting first lets both lists be allocated once; the counts are cheap next to the split.
    const size_t lineFeeds = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    const size_t separators = static_cast<size_t>(std::count(text.begin(), text.end(), splitChar));
    rows.rowEnds.reserve(lineFeeds + 1);
    rows.fields.reserve(lineFeeds + 1 + separators);

    size_t lineStart = 0;
    while (true) {
        const size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        const std::string_view row = TrimWhiteSpace(text.substr(lineStart, lineEnd - lineStart));
        // A plain loop: fields are a few bytes long, too short for a search call each.
        const char* fieldStart = row.data();
        const char* const rowEnd = row.data() + row.size();
        for (const char* at = fieldStart; at != rowEnd; ++at) {
            if (*at != splitChar)
                continue;
            rows.fields.emplace_back(fieldStart, static_cast<size_t>(at - fieldStart));
            fieldStart = at + 1;
        }
        rows.fields.emplace_back(fieldStart, static_cast<size_t>(rowEnd - fieldStart));
        rows.rowEnds.push_back(rows.fields.size());
        if (lineEnd == text.size())
            break;
        lineStart = lineEnd + 1;
    }
    return rows;
}

CSVRows CSVReader::GetCSVData(std::string csvString, char splitChar) {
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
    if (listener && result)
        listener(*result, result->Text(), splitChar);
}

}  // namespace tollavex
