/*
 * Moves buffered pen samples to the server in rounds, one request per turn in the buffer. The
 * timed routine, the stop and the flush before a Back or Clear share one round function, which
 * empties the buffer, counts replies and puts unanswered batches back. Only the flush repeats
 * rounds by itself; the others leave returned batches buffered.
 */
#include "games/loomlet/draw/LMSender.h"

#include <memory>

#include "engine/Json.h"
#include "server/NetworkManager.h"

namespace loomlet {

engine::Routine LMSender::SendRoutine() {
  for (;;) {
    co_await engine::WaitSeconds{SendInterval()};
    SendRound({});
  }
}

void LMSender::StopSender() {
  SendRound({});
  SenderBase::StopSender();
}

void LMSender::SendDataInBuffer(std::function<void()> onComplete) {
  SendUntilDelivered(0, std::move(onComplete));
}

void LMSender::SendUntilDelivered(int round, std::function<void()> onComplete) {
  engine::Ref<LMSender> self(this);
  SendRound([self, round, onComplete = std::move(onComplete)](bool resend) {
    // Rounds count from 0, so with MaxResends 3 there are at most four sends; after that
    // onComplete runs even if a batch is still undelivered.
    if (self && resend && round < MaxResends) {
      self->SendUntilDelivered(round + 1, onComplete);
      return;
    }
    if (onComplete) onComplete();
  });
}

bool LMSender::Answered(const std::string& reply) {
  std::optional<nlohmann::json> parsed = engine::json::Parse(reply);
  return parsed && parsed->is_object() &&
         (parsed->contains("loomlet_event") || parsed->contains("errors"));
}

void LMSender::SendRound(std::function<void(bool resend)> onAnswered) {
  NetworkManager* net = NetworkManager::Instance();
  if (_buffer.empty() || !net) {
    if (onAnswered) onAnswered(false);
    return;
  }
  // The buffer is emptied before posting, so samples drawn while requests are open collect
  // separately and are not sent twice.
  Buffer batch = std::move(_buffer);
  _buffer.clear();
  struct Round {
    size_t left = 0;
    bool resend = false;
    std::function<void(bool)> done;
  };
  auto round = std::make_shared<Round>();
  // The full count is set before the first request, so an early reply cannot bring it to zero
  // while others are still to be posted.
  round->left = batch.size();
  round->done = std::move(onAnswered);
  engine::Ref<LMSender> self(this);
  for (auto& entry : batch) {
    const int32_t order = entry.first;
    auto samples = std::make_shared<std::vector<PixelData>>(std::move(entry.second));
    ++_inFlight;
    net->LoomletEventAdd(order, *samples, [self, round, order, samples](const std::string& reply) {
      if (self) {
        --self->_inFlight;
        if (!Answered(reply)) {
          self->Requeue(order, std::move(*samples));
          round->resend = true;
        }
      }
      if (--round->left == 0 && round->done) round->done(round->resend);
    });
  }
}

void LMSender::Requeue(int32_t order, std::vector<PixelData> samples) {
  for (auto& entry : _buffer) {
    if (entry.first != order) continue;
    // The returned samples are older than those buffered since, so they go in front to keep the
    // stroke order.
    samples.insert(samples.end(), entry.second.begin(), entry.second.end());
    entry.second = std::move(samples);
    return;
  }
  _buffer.insert(_buffer.begin(), {order, std::move(samples)});
}

}  // namespace loomlet
