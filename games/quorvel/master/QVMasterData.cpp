/*
 * Pairs the questions in memory with one file. Read and Write carry plain text and leave
 * quorvel_master untouched; converting between the two is the caller's part.
 */
#include "games/quorvel/master/QVMasterData.h"

#include "frame/data/MobileDataIO.h"

namespace common {

// A null io is replaced by device storage, so Read and Write can use _io unchecked.
QVMasterData::QVMasterData(std::unique_ptr<IDataIO> io)
    : _io(io ? std::move(io) : std::make_unique<MobileDataIO>()) {}

std::string QVMasterData::Read() { return _io->Read(kFileName, kExtension); }

void QVMasterData::Write(const std::string& text) { _io->Write(kFileName, text, kExtension); }

// With duplicate ids the first in the list wins.
const QVQuestionData* QVMasterData::GetQuestionData(int32_t id) const {
  for (const QVQuestionData& q : quorvel_master.question_data)
    if (q.id == id) return &q;
  return nullptr;
}

}  // namespace common
