/*
 * Writes the results of a run as exact text, hashes that text and reads stored digest lines back
 * for comparison. placementText puts a vehicle line before the lines of its boxes, with the append
 * helpers doing the formatting, and digestHash folds the bytes into 64 bits. readDigestFile checks
 * lines with wellFormed and stores them under digestKey, so a fresh line finds its counterpart by
 * its own key. Order, spacing and number format all feed the hash, so changing them changes the
 * digests of unchanged plans.
 */
#include "benchdigest.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace loadbench {
namespace {

void appendNumber(std::string& out, double value)
{
    char text[40];
    // Seventeen significant digits bring a double back to the same bits: 0.1 is written as
    // 0.10000000000000001.
    std::snprintf(text, sizeof text, " %.17g", value);
    out += text;
}

void appendNumber(std::string& out, int32_t value)
{
    out += ' ';
    out += std::to_string(value);
}

void appendVehicle(std::string& out, size_t number, const loadcheck::VehicleResult& v)
{
    out += "vehicle " + std::to_string(number);
    appendNumber(out, v.numLoadedBoxes);
    for (int32_t count : v.ldc)
        appendNumber(out, count);
    for (double figure : {v.efficiency, v.productLength, v.productWidth, v.productHeight, v.loadWeight})
        appendNumber(out, figure);
    for (int k = 0; k < 3; ++k) {
        appendNumber(out, v.cgMm[k]);
        appendNumber(out, v.cgInch[k]);
    }
    for (int k = 0; k < 2; ++k) {
        appendNumber(out, v.axleKg[k]);
        appendNumber(out, v.axleLb[k]);
    }
    out += '\n';
}

void appendBox(std::string& out, const loadcheck::BoxResult& b)
{
    out += "box";
    for (int32_t code : {b.Type, b.Orientation, b.Stop, b.Seq})
        appendNumber(out, code);
    for (double position : {b.X, b.Y, b.Z, b.TrueX, b.TrueY})
        appendNumber(out, position);
    out += '\n';
}

bool wellFormed(const std::string& line)
{
    std::istringstream words(line);
    std::string className, instance, walls, vehicles, boxes, hash, extra;
    words >> className >> instance >> walls >> vehicles >> boxes >> hash;
    // The line must hold exactly six words, the last being the five characters of "hash=" and
    // sixteen more.
    return !words.fail() && !(words >> extra) && (walls == "on" || walls == "off") &&
        vehicles.starts_with("vehicles=") && boxes.starts_with("boxes=") && hash.starts_with("hash=") &&
        hash.size() == 5 + 16;
}

} // namespace

std::string placementText(const loadcheck::LoadResults& results)
{
    std::string out;
    for (size_t t = 0; t < results.vehicles.size(); ++t) {
        const loadcheck::VehicleResult& v = results.vehicles[t];
        appendVehicle(out, t + 1, v);
        for (const loadcheck::BoxResult& box : v.boxes)
            appendBox(out, box);
    }
    return out;
}

uint64_t digestHash(const std::string& bytes)
{
    uint64_t hash = 14695981039346656037ull;
    // unsigned char keeps bytes from 0x80 up from being sign-extended into the high bits of the
    // hash.
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string digestKey(const std::string& line)
{
    size_t end = 0;
    // The first search starts at 0, later ones just past the space found before, so "BR1 1 on
    // vehicles=1" gives "BR1 1 on". With fewer than three spaces end becomes npos and the whole
    // line is the key.
    for (int word = 0; word < 3 && end != std::string::npos; ++word)
        end = line.find(' ', end + (word ? 1 : 0));
    return line.substr(0, end);
}

std::map<std::string, std::string> readDigestFile(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error(path + ": cannot be read");
    std::map<std::string, std::string> lines;
    std::string line;
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        if (!wellFormed(line))
            throw std::runtime_error(path + ":" + std::to_string(lineNumber) + ": not a digest line");
        // A later line with the same key replaces the earlier one.
        lines[digestKey(line)] = line;
    }
    return lines;
}

} // namespace loadbench
