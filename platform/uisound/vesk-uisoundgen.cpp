// Writes the demo's user-interface sounds: one short tone per file name given, each
// at its own pitch, as 16-bit mono PCM wave files.
//
//   vesk-uisoundgen OUTDIR ui_select.wav ui_deselect.wav ...
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

void put16(std::vector<unsigned char> &out, unsigned value)
{
    out.push_back(value & 0xff);
    out.push_back((value >> 8) & 0xff);
}

void put32(std::vector<unsigned char> &out, unsigned long value)
{
    put16(out, value & 0xffff);
    put16(out, (value >> 16) & 0xffff);
}

// A tone of the frequency, faded in and out so that it does not click.
std::vector<unsigned char> tone(double frequency, double seconds)
{
    const int samples = int(kRate * seconds);
    std::vector<unsigned char> wav;
    wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
    put32(wav, 36 + samples * 2);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(wav, 16);
    put16(wav, 1);         // PCM
    put16(wav, 1);         // mono
    put32(wav, kRate);
    put32(wav, kRate * 2); // bytes per second
    put16(wav, 2);         // bytes per frame
    put16(wav, 16);        // bits per sample
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    put32(wav, samples * 2);
    const int fade = kRate / 200;
    for (int i = 0; i < samples; ++i) {
        double envelope = 1.0;
        if (i < fade)
            envelope = double(i) / fade;
        else if (samples - i < fade)
            envelope = double(samples - i) / fade;
        const double value = 0.3 * envelope * std::sin(2 * kPi * frequency * i / kRate);
        put16(wav, unsigned(int16_t(value * 32767)) & 0xffff);
    }
    return wav;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: vesk-uisoundgen OUTDIR FILE.wav...\n");
        return 2;
    }
    const std::string dir = argv[1];
    for (int i = 2; i < argc; ++i) {
        // Pitches a whole tone apart from 440 Hz; short clicks, longer tones.
        const double frequency = 440.0 * std::pow(2.0, (i - 2) / 6.0);
        const std::vector<unsigned char> wav = tone(frequency, i % 3 == 0 ? 0.04 : 0.12);
        const std::string path = dir + "/" + argv[i];
        std::FILE *file = std::fopen(path.c_str(), "wb");
        if (!file || std::fwrite(wav.data(), 1, wav.size(), file) != wav.size()) {
            std::perror(path.c_str());
            if (file)
                std::fclose(file);
            return 1;
        }
        if (std::fclose(file) != 0) {
            std::perror(path.c_str());
            return 1;
        }
    }
    return 0;
}
