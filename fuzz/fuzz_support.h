#pragma once
// What the rasteriser's fuzz targets share: reading the input as bytes and
// big-endian words (zeros once it ends), aborting on a failed check, and a
// small target inside a larger buffer whose border must stay untouched.
#include "graphics2d/context/mmcontext.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

class FuzzReader
{
public:
    FuzzReader(const uint8_t *data, size_t size) : mData(data), mSize(size) {}
    bool done() const { return mAt >= mSize; }
    uint8_t byte() { return mAt < mSize ? mData[mAt++] : 0; }
    uint32_t word()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = v << 8 | byte();
        return v;
    }

private:
    const uint8_t *mData;
    size_t mSize;
    size_t mAt = 0;
};

inline void fuzzCheck(bool condition)
{
    if (!condition)
        std::abort();
}

// A width x height target set into gc, inside a buffer with a border of
// kBorder pixels of kBackground on every side.
class BorderedTarget
{
public:
    static const int kBorder = 3;
    static constexpr uint32_t kBackground = 0x5A5A5A5A;

    BorderedTarget(TIRN::Graphics2D::MMContext2D &gc, int width, int height)
        : mWidth(width), mHeight(height), mStride(width + 2 * kBorder),
          mBuffer((size_t)mStride * (height + 2 * kBorder), kBackground)
    {
        gc.target.width = (uint16_t)width;
        gc.target.height = (uint16_t)height;
        gc.target.bytesPerLine = (uint32_t)mStride * 4;
        gc.target.pixels = mBuffer.data() + kBorder * mStride + kBorder;
    }

    // The pixel at (x, y), from -kBorder to the size + kBorder.
    uint32_t at(int x, int y) const { return mBuffer[(size_t)(y + kBorder) * mStride + x + kBorder]; }

    // Aborts when a pixel outside the target changed.
    void checkBorder() const
    {
        for (int y = -kBorder; y < mHeight + kBorder; ++y)
            for (int x = -kBorder; x < mWidth + kBorder; ++x)
                if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
                    fuzzCheck(at(x, y) == kBackground);
    }

private:
    int mWidth;
    int mHeight;
    int mStride;
    std::vector<uint32_t> mBuffer;
};
