#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "frame/data/IDataIO.h"
#include "frame/data/JsonRecord.h"
#include "ui/text/TranslationText.h"

namespace common {

struct QVQuestionData {
  int32_t id = 0;
  TranslationText text;
};
KESTRONA_JSON_RECORD(QVQuestionData, id, text)

// The voting master as the server sends it under "quorvel_master".
struct QVDBMasterData {
  int32_t version = 0;
  bool not_modified = false;
  std::vector<QVQuestionData> question_data;
};
KESTRONA_JSON_RECORD(QVDBMasterData, version, not_modified, question_data)

// The master in use and the device file it is kept in between runs.
class QVMasterData {
 public:
  static constexpr const char* kFileName = "qv_master_data";
  static constexpr const char* kExtension = ".json";

  explicit QVMasterData(std::unique_ptr<IDataIO> io = nullptr);

  // The stored text; empty when there is none (or it is not JSON).
  std::string Read();
  void Write(const std::string& text);
  const QVQuestionData* GetQuestionData(int32_t id) const;

  QVDBMasterData quorvel_master;

 private:
  std::unique_ptr<IDataIO> _io;
};

}  // namespace common
