/*
 * Routes one capture's chunks to a spool and to the application handle. Commands swap both, and
 * the capture thread reads them, under one mutex.
 */
#include "audio_emitter.hpp"

#include "audio_payload.hpp"
#include "sample_format.hpp"

namespace murvel::audio {

void AudioEmitter::set_app(shell::AppPtr app) {
  std::lock_guard lock(mutex_);
  app_ = std::move(app);
}

void AudioEmitter::clear() {
  std::lock_guard lock(mutex_);
  app_.reset();
}

void AudioEmitter::set_spool(std::shared_ptr<SpoolWriter> spool) {
  std::lock_guard lock(mutex_);
  spool_ = std::move(spool);
}

bool AudioEmitter::has_app() const {
  return app() != nullptr;
}

shell::AppPtr AudioEmitter::app() const {
  std::lock_guard lock(mutex_);
  return app_;
}

bool AudioEmitter::emit(std::span<const float> samples) const {
  shell::AppPtr target;
  std::shared_ptr<SpoolWriter> spool;
  {
    std::lock_guard lock(mutex_);
    target = app_;
    spool = spool_;
  }
  // With neither destination, the samples are not even converted.
  if (!target && !spool) return false;
  auto pcm = to_pcm16(samples);
  if (spool) spool->append(pcm);
  // A chunk can be spooled without being emitted; the result is still false then, because it
  // reports only the page side.
  if (!target) return false;
  (void)target->emit(event_, to_json(make_audio_payload(pcm)));
  return true;
}

void AudioEmitter::notify(const std::string& event, const nlohmann::json& payload) const {
  if (auto target = app()) (void)target->emit(event, payload);
}

}  // namespace murvel::audio
