// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_stream.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "sound_thread.h"

namespace protarion {

// Lives on the stream's thread: opens the stream when a sound comes, tops it up every few
// milliseconds with the voice's samples, and closes it after a silence. The stream is written to
// rather than left to pull: Qt's pulling sink asks for 20 ms at a time and never asks when the
// server grants a buffer shorter than that, so pulling could not keep within 20 ms.
class SoundStream::Keeper final : public QObject {
 public:
  Keeper(SoundFeed& feed, std::atomic<qsizetype>& granted) : feed_(feed), granted_(granted) {
    pump_.setTimerType(Qt::PreciseTimer);
    pump_.setInterval(PumpMs);
    connect(&pump_, &QTimer::timeout, this, &Keeper::Pump);
    idleCheck_.setInterval(1000);
    connect(&idleCheck_, &QTimer::timeout, this, &Keeper::CloseIfIdle);
  }

  void EnsureOpen() {
    if (sink_ || !retryAt_.hasExpired()) return;
    QAudioFormat format;
    format.setSampleRate(SampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return Fail("no sound output device");
    if (!device.isFormatSupported(format)) return Fail("the sound output cannot play 16-bit mono");
    sink_ = new QAudioSink(device, format, this);
    sink_->setBufferSize(format.bytesForDuration(BufferMs * 1000));
    connect(sink_, &QAudioSink::stateChanged, this, [this] {
      if (sink_ && sink_->state() == QAudio::StoppedState && sink_->error() != QAudio::NoError)
        Fail("the sound output stopped");
    });
    QIODevice* input = sink_->start();
    // A backend may fail inside start(): the state handler has then closed the stream and said why.
    if (!sink_) return;
    input_ = input;
    if (!input_ || sink_->state() == QAudio::StoppedState) return Fail("the sound output cannot be opened");
    granted_.store(sink_->bufferSize());
    Pump();
    pump_.start();
    idleCheck_.start();
  }

  // Also called from the sink's own signal, so the sink is deleted once control is back in the
  // thread's event loop (or when the thread ends).
  void Close() {
    pump_.stop();
    idleCheck_.stop();
    input_ = nullptr;
    if (!sink_) return;
    QAudioSink* sink = std::exchange(sink_, nullptr);
    sink->disconnect(this);
    sink->stop();
    sink->deleteLater();
  }

 private:
  // Fills the room the server has in the stream's buffer.
  void Pump() {
    if (!sink_) return;
    buffer_.resize(static_cast<size_t>(sink_->bytesFree() / 2));
    if (buffer_.empty()) return;
    feed_.Render(buffer_);
    input_->write(reinterpret_cast<const char*>(buffer_.data()), static_cast<qint64>(buffer_.size() * 2));
  }

  void CloseIfIdle() {
    if (feed_.SilentSamples() >= int64_t{IdleCloseMs} * SampleRate / 1000) Close();
  }

  // The run goes on silent; one line says why, and a later sound tries again after a while.
  void Fail(const char* why) {
    Close();
    retryAt_.setRemainingTime(IdleCloseMs);
    static std::atomic<bool> told{false};
    if (!told.exchange(true)) qWarning("protarion: %s; the reactions play no sound", why);
  }

  SoundFeed& feed_;
  std::atomic<qsizetype>& granted_;
  static constexpr int PumpMs = 5;

  QAudioSink* sink_ = nullptr;
  QIODevice* input_ = nullptr;  // owned by the sink
  std::vector<int16_t> buffer_;
  QTimer pump_{this}, idleCheck_{this};
  QDeadlineTimer retryAt_{0};
};

namespace {

// The mixer shows a stream under its program's name and icon, PulseAudio's application properties,
// which libpulse takes from the environment when Qt first connects to the server. Qt names the
// connection "QtPulseAudio:PID" itself, which only the OVERRIDE form of the variable replaces.
// Where the user set either form of a property, the program offers nothing for it.
void NameStreamsForTheMixer() {
  const auto offer = [](const char* property, const char* userProperty, const QString& value) {
    if (!value.isEmpty() && !qEnvironmentVariableIsSet(property) && !qEnvironmentVariableIsSet(userProperty))
      qputenv(property, value.toUtf8());
  };
  offer("PULSE_PROP_OVERRIDE_application.name", "PULSE_PROP_application.name",
        QCoreApplication::applicationName());
  offer("PULSE_PROP_application.icon_name", "PULSE_PROP_OVERRIDE_application.icon_name",
        QGuiApplication::desktopFileName());
}

}  // namespace

SoundStream::SoundStream(QObject* parent)
    : QObject(parent), thread_(TakeSoundThread()), feed_(new SoundFeed(std::chrono::milliseconds(BufferMs))), keeper_(new Keeper(*feed_, granted_)) {
  NameStreamsForTheMixer();
  if (!thread_) {
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("sound"));
  }
  keeper_->moveToThread(thread_);
  // The stream is closed on its own thread as that thread ends. (A call queued to it would not do:
  // while the application is being destroyed, queued calls are dropped undelivered.)
  connect(
      thread_, &QThread::finished, keeper_, [keeper = keeper_] { keeper->Close(); }, Qt::DirectConnection);
  if (!thread_->isRunning()) thread_->start();
}

SoundStream::~SoundStream() {
  thread_->quit();
  if (!thread_->wait(QDeadlineTimer(EndWaitMs))) {
    // The thread is stuck in the audio system (a stream that never becomes ready). The program
    // goes on ending without it; what the thread uses is left to it, as destroying a running
    // thread would abort the program. The audio library's own clean-up at exit would wait for a
    // lock that thread holds, so once exit() begins, the process ends with its status at once.
    qWarning("protarion: the sound output does not answer; ending without closing it");
    on_exit(
        [](int status, void*) {
          std::fflush(nullptr);
          std::_Exit(status);
        },
        nullptr);
    return;
  }
  delete thread_;
  delete keeper_;
  delete feed_;
}

void SoundStream::Play(SoundSamples sound) {
  feed_->Start(std::move(sound));
  QMetaObject::invokeMethod(
      keeper_, [keeper = keeper_] { keeper->EnsureOpen(); }, Qt::QueuedConnection);
}

void SoundStream::Stop() { feed_->Stop(); }

SoundStream::StartDelays SoundStream::Delays() const { return feed_->Delays(); }

}  // namespace protarion
