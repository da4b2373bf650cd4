#include "testsupport/simulator/frame_builder.h"

#include <algorithm>

namespace testsupport {
namespace {

constexpr std::uint8_t kControlMarker = ':';
constexpr std::uint8_t kRawBlock = 250;
constexpr std::size_t kTextOffset = 14;
constexpr std::size_t kTextField = 20;
constexpr std::size_t kTextKept = 19;
constexpr std::size_t kMaxRun = 255;

std::uint8_t Bcd(int value) {
    value = std::clamp(value, 0, 99);
    return static_cast<std::uint8_t>((value / 10) << 4 | (value % 10));
}

void PutWord(std::vector<std::uint8_t>& out, std::uint16_t word) {
    out.push_back(static_cast<std::uint8_t>(word & 0xFF));
    out.push_back(static_cast<std::uint8_t>(word >> 8));
}

bool IsTravel(std::uint8_t code) { return code >= 28 && code <= 33; }
bool IsWide(std::uint8_t code) { return code == 251 || code == 252; }
// Voltages and currents mark a run with 254; so do channels 99 and 100 of the
// G3-series instruments, where the timer codes them as contacts.
bool IsMarkedByte(std::uint8_t code, SampleCoding coding) {
    const std::uint8_t lastMarked = coding == SampleCoding::Timer ? 98 : 100;
    return (code >= 25 && code <= 27) || (code >= 96 && code <= lastMarked);
}

// One token is a run or a single sample; tokens are never split across frames.
using Token = std::vector<std::uint8_t>;

// Calls emit(value, count) for each run of equal samples, at most kMaxRun long.
template <typename Emit>
void ForEachRun(const std::vector<std::uint16_t>& samples, Emit emit) {
    for (std::size_t at = 0; at < samples.size();) {
        std::size_t end = at;
        while (end < samples.size() && samples[end] == samples[at] && end - at < kMaxRun) ++end;
        emit(samples[at], end - at);
        at = end;
    }
}

// A data frame of exactly two payload bytes whose second is ':' would be read
// as a control frame, the start of the channel named by its first byte.
bool ReadsAsControl(std::span<const std::uint8_t> payload) {
    return payload.size() == 2 && payload[1] == kControlMarker;
}

// Contacts and the rest: 1 count = zeros, 3 count = 0xFF bytes, 2 count value
// = a run; 1, 2 and 3 themselves can only travel as runs.
std::vector<Token> ContactTokens(const std::vector<std::uint16_t>& samples) {
    std::vector<Token> tokens;
    ForEachRun(samples, [&](std::uint16_t value, std::size_t count) {
        auto v = static_cast<std::uint8_t>(value);
        auto n = static_cast<std::uint8_t>(count);
        if (v == 0 && count >= 2) tokens.push_back({1, n});
        else if (v == 0xFF && count >= 2) tokens.push_back({3, n});
        else if ((v >= 1 && v <= 3) || count >= 4) tokens.push_back({2, n, v});
        else tokens.insert(tokens.end(), count, Token{v});
    });
    return tokens;
}

// Voltages and currents: 254 count value is a run; 254 itself travels as a run.
std::vector<Token> MarkedByteTokens(const std::vector<std::uint16_t>& samples) {
    std::vector<Token> tokens;
    ForEachRun(samples, [&](std::uint16_t value, std::size_t count) {
        auto v = static_cast<std::uint8_t>(value);
        if (v == 254 || count >= 4) tokens.push_back({254, static_cast<std::uint8_t>(count), v});
        else tokens.insert(tokens.end(), count, Token{v});
    });
    return tokens;
}

// The same samples as a three-byte run token, for a frame that must not end
// as two bytes: a single sample becomes a run of one, a contact run of zeros
// or of 0xFF bytes (1 count, 3 count) the general run 2 count value.
Token ContactRunToken(const Token& token) {
    if (token.size() == 1) return {2, 1, token[0]};
    if (token.size() == 2) return {2, token[1], static_cast<std::uint8_t>(token[0] == 1 ? 0 : 0xFF)};
    return token;
}
Token MarkedRunToken(const Token& token) {
    return token.size() == 1 ? Token{254, 1, token[0]} : token;
}

// 16-bit words: a word whose high byte is the run mark holds a count in its
// low byte and the next word the value. A SLOW-C shot has no runs.
std::vector<std::uint8_t> WordPayload(const std::vector<std::uint16_t>& samples, std::uint8_t mark,
                                      bool runs) {
    std::vector<std::uint8_t> out;
    if (!runs) {
        for (std::uint16_t sample : samples) PutWord(out, sample);
        // One word whose high byte is ':' gets a byte more: the receiver reads
        // whole words only and drops the odd byte.
        if (ReadsAsControl(out)) out.push_back(0);
        return out;
    }
    ForEachRun(samples, [&](std::uint16_t value, std::size_t count) {
        if ((value >> 8) == mark || count >= 3) {
            PutWord(out, static_cast<std::uint16_t>(mark << 8 | count));
            PutWord(out, value);
        } else {
            for (std::size_t i = 0; i < count; ++i) PutWord(out, value);
        }
    });
    if (ReadsAsControl(out)) {
        // One word whose high byte is ':': sent as a run of one instead.
        const std::uint16_t value = samples.front();
        out.clear();
        PutWord(out, static_cast<std::uint16_t>(mark << 8 | 1));
        PutWord(out, value);
    }
    return out;
}

// Fills frames token by token. A frame that would go out as two bytes ending
// in ':' (only the last frame of a channel can be that short) has its last
// token sent as a run instead, which makes it three or four bytes long.
std::vector<std::vector<std::uint8_t>> PackTokens(const std::vector<Token>& tokens, Token (*asRun)(const Token&)) {
    std::vector<std::vector<std::uint8_t>> payloads;
    std::vector<std::uint8_t> current;
    const Token* last = nullptr;
    auto finish = [&] {
        if (ReadsAsControl(current)) {
            current.resize(current.size() - last->size());
            const Token run = asRun(*last);
            current.insert(current.end(), run.begin(), run.end());
        }
        payloads.push_back(std::move(current));
        current.clear();
    };
    for (const Token& token : tokens) {
        if (current.size() + token.size() > kChannelFramePayload) finish();
        current.insert(current.end(), token.begin(), token.end());
        last = &token;
    }
    if (!current.empty()) finish();
    return payloads;
}

}  // namespace

std::uint8_t FrameCheckByte(std::uint8_t lengthLow, std::uint8_t lengthHigh,
                            std::span<const std::uint8_t> payload) {
    std::uint8_t sum = static_cast<std::uint8_t>(lengthLow + lengthHigh);
    std::uint8_t xorred = static_cast<std::uint8_t>(lengthLow ^ lengthHigh);
    for (std::uint8_t byte : payload) {
        sum = static_cast<std::uint8_t>(sum + byte);
        xorred ^= byte;
    }
    return xorred ^ sum;
}

FrameBytes BuildDataFrame(std::span<const std::uint8_t> payload) {
    const std::size_t length = payload.size() + 5;
    FrameBytes frame(length + 2, 0);  // the two further bytes stay 0
    frame[0] = 0x01;
    frame[1] = 0xFF;
    frame[2] = static_cast<std::uint8_t>(length & 0xFF);
    frame[3] = static_cast<std::uint8_t>(length >> 8);
    std::copy(payload.begin(), payload.end(), frame.begin() + 4);
    frame[length - 1] = FrameCheckByte(frame[2], frame[3], payload);
    return frame;
}

FrameBytes BuildControlFrame(std::uint8_t code) {
    const std::uint8_t payload[] = {code, kControlMarker};
    return BuildDataFrame(payload);
}

std::vector<std::uint8_t> BuildHeaderPayload(const SimShotHeader& header) {
    std::vector<std::uint8_t> payload(kHeaderPayloadSize, 0);
    payload[8] = Bcd(header.month);
    payload[9] = Bcd(header.day);
    payload[10] = Bcd(header.year);
    payload[11] = Bcd(header.hour);
    payload[12] = Bcd(header.minute);
    payload[13] = Bcd(header.second);
    for (std::size_t i = 0; i < header.texts.size(); ++i) {
        std::uint8_t* field = payload.data() + kTextOffset + i * kTextField;
        std::fill(field, field + kTextField, 0xFF);
        const std::string& text = header.texts[i];
        std::copy_n(text.begin(), std::min(text.size(), kTextKept), field);
    }
    payload[154] = static_cast<std::uint8_t>(header.delay2 & 0xFF);
    payload[155] = static_cast<std::uint8_t>(header.delay2 >> 8);
    payload[156] = static_cast<std::uint8_t>(header.delay1 & 0xFF);
    payload[157] = static_cast<std::uint8_t>(header.delay1 >> 8);
    payload[158] = header.rateFlags;
    payload[159] = header.headerFlags;
    payload[160] = header.testType;
    return payload;
}

std::optional<std::vector<std::vector<std::uint8_t>>> EncodeChannel(const SimChannel& channel,
                                                                    std::uint8_t testType, SampleCoding coding) {
    const std::uint8_t code = channel.code;
    if (channel.samples.empty()) return std::vector<std::vector<std::uint8_t>>{};
    std::vector<std::uint8_t> single;
    if (IsTravel(code) || IsWide(code)) {
        single = WordPayload(channel.samples, IsTravel(code) ? 0 : 254, testType != kSlowClose);
    } else {
        bool fits = std::all_of(channel.samples.begin(), channel.samples.end(),
                                [](std::uint16_t s) { return s <= 0xFF; });
        if (!fits) return std::nullopt;
        if (code != kRawBlock) {
            return IsMarkedByte(code, coding) ? PackTokens(MarkedByteTokens(channel.samples), MarkedRunToken)
                                              : PackTokens(ContactTokens(channel.samples), ContactRunToken);
        }
        single.assign(channel.samples.begin(), channel.samples.end());
    }
    // 16-bit and raw channels go in one frame: each such frame is decoded from
    // the start of the receiver's sample buffer. A raw block is its payload as
    // it stands, so two bytes ending in ':' cannot be sent at all.
    if (single.size() > kMaxFramePayload || ReadsAsControl(single)) return std::nullopt;
    return std::vector<std::vector<std::uint8_t>>{std::move(single)};
}

std::optional<std::vector<FrameBytes>> BuildShotFrames(const SimShot& shot, SampleCoding coding) {
    std::vector<FrameBytes> frames;
    frames.push_back(BuildControlFrame(kHeaderSection));
    frames.push_back(BuildDataFrame(BuildHeaderPayload(shot.header)));
    frames.push_back(BuildControlFrame(kPlanSection));
    if (ReadsAsControl(shot.plan)) return std::nullopt;
    frames.push_back(BuildDataFrame(shot.plan));
    for (const SimChannel& channel : shot.channels) {
        if (channel.code >= kPlanSection) return std::nullopt;  // those codes mark sections
        auto payloads = EncodeChannel(channel, shot.header.testType, coding);
        if (!payloads) return std::nullopt;
        frames.push_back(BuildControlFrame(channel.code));
        for (const auto& payload : *payloads) frames.push_back(BuildDataFrame(payload));
    }
    frames.push_back(BuildControlFrame(kEndOfShot));
    return frames;
}

std::string ToHexText(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

bool FromHexText(std::string_view text, std::vector<std::uint8_t>& bytes) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    bytes.clear();
    if (text.size() % 2 != 0) return false;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int high = digit(text[i]), low = digit(text[i + 1]);
        if (high < 0 || low < 0) return false;
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    return true;
}

}  // namespace testsupport
