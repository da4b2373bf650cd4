#pragma once
// What the fuzz targets share: a scratch folder for the loaders that open a
// file (on a memory file system where there is one, so an input costs no
// disk), and a user interface that answers every message without blocking.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/clock/clock.h"
#include "platform/image/image_file.h"
#include "platform/uiservices/scripted_ui.h"

namespace fuzz {

// The folder of this process's scratch files, made on first use.
const std::string& ScratchFolder();

// The bytes written to name in the scratch folder; the file's path.
std::string WriteScratch(const std::string& name, const std::uint8_t* data, std::size_t size);

// True when path names an existing file.
bool FileExists(const std::string& path);

// The scripted interface, installed on first use; what earlier inputs showed
// is cleared so that a long run does not grow.
platform::ScriptedUi& QuietUi();

// A clock on which every wait ends at once: each reading is a millisecond
// later than the last, and sleeping moves it on by the time slept. The link
// targets install it so that a time-out costs no real time. A silent wait on a
// real device (the serial port's poll) takes real time, up to its few
// milliseconds; in a fuzz run every byte is fed before the read that takes
// it, so nothing comes later and such a wait counts a hundred times over: a
// default time-out of seconds passes in a few real waits. Where the far side
// of a serial line answers each write at once (serial_answers.h), a silent
// wait means that nothing more comes: it may count a thousand times over, so
// that one real wait ends any read.
class RushingClock final : public platform::Clock {
public:
    explicit RushingClock(std::uint32_t silentWaitFactor = 100) : silentWaitFactor_(silentWaitFactor) {}
    std::uint32_t TickMs() override { return ++now_; }
    void SleepMs(std::uint32_t ms) override { now_ += ms; }
    void WaitedMs(std::uint32_t ms) override { now_ += ms * silentWaitFactor_; }

private:
    const std::uint32_t silentWaitFactor_;
    std::uint32_t now_ = 0;
};

// A fresh T for each input, made in place in storage that every input reuses:
// allocating a large record anew for each input costs more than parsing it.
template <typename T>
T& Fresh() {
    alignas(T) static unsigned char storage[sizeof(T)];
    static T* object = nullptr;
    if (object) std::destroy_at(object);
    object = std::construct_at(reinterpret_cast<T*>(storage));
    return *object;
}

// A picture file as the program reads it (report logos, page pictures): the
// bytes written to a file that the image-file loader reads. A picture read is
// whole and within the size the decoders allow, and saved in format and read
// again it is the same picture.
void CheckImageFile(const std::uint8_t* data, std::size_t size, platform::image::FileFormat format);

// The most integer digits a number of a form has: a plan number with more
// is shown blank and used as none.
inline constexpr std::size_t kMostPrintedIntegerDigits = 14;

// Fails (naming the form and printing the text) when text shows a value that
// is not a finite number as printf prints one: "inf", "-inf", "nan" or
// "-nan" as a word of its own, or a decimal number of more integer digits
// than a form prints. A word the input itself holds (a shot's text may read
// "nan") is let through.
void CheckNoNonFiniteValue(std::string_view text, std::string_view input, const char* form);

// Stops the run with a message on stderr: libFuzzer saves the input.
[[noreturn]] void Fail(const char* what);

}  // namespace fuzz
