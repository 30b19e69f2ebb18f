/*
 * Finds SVG drawings, reads and rewrites the attributes of their root tag as plain text, and
 * builds the command that renders them. No XML parser is involved: the root tag is taken to run
 * from the first "<svg" to the next ">". A drawing's size is read first, since resizing needs it
 * to keep the picture's proportions.
 */
#include "tools/assetgen/drawings.h"

#include <charconv>
#include <cctype>

#include "tools/assetgen/source_files.h"

namespace assetgen {
namespace {

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The value of one attribute of the root <svg ...> tag, or empty.
std::string rootAttribute(const std::string& svg, const std::string& name) {
    size_t start = svg.find("<svg");
    if (start == std::string::npos) return "";
    // When there is no ">", the subtraction still gives a huge count, so the tag becomes the rest
    // of the text.
    const std::string tag = svg.substr(start, svg.find('>', start) - start);
    for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
        // White space must come before the name, so a search for "width" passes over
        // "stroke-width". The tag starts with "<svg", so for a name such as "width" there is a
        // character before the match.
        if (!std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        size_t i = at + name.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        do ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])));
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        // The value ends at the same kind of quote that opened it, so the other kind may appear
        // inside.
        size_t end = tag.find(tag[i], i + 1);
        return end == std::string::npos ? "" : tag.substr(i + 1, end - i - 1);
    }
    return "";
}

// The number must use up the whole text: "40px" gives 40, while "40.5" stops at the point and is
// refused. The value may already have been overwritten when the result is false.
bool wholeUnits(std::string text, int& value) {
    if (endsWith(text, "px")) text.resize(text.size() - 2);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value > 0 && value <= 4096;
}

}  // namespace

std::vector<std::string> listDrawings(const std::string& folder) {
    std::vector<std::string> drawings;
    for (auto& file : listSourceFiles(folder))
        if (endsWith(file, ".svg")) drawings.push_back(file);
    return drawings;
}

std::string pictureOfDrawing(const std::string& drawing) {
    // Four characters are cut without a check, so the name must end in ".svg", as those from
    // listDrawings do.
    return drawing.substr(0, drawing.size() - 4) + ".png";
}

bool drawingSize(const std::string& svg, DesignSize& size, std::string& error) {
    if (svg.find("<svg") == std::string::npos) {
        error = "no <svg> element";
        return false;
    }
    // Width is stored before height is examined, so a false result can leave the size half filled.
    for (auto [name, value] : {std::pair{"width", &size.width}, std::pair{"height", &size.height}}) {
        std::string text = rootAttribute(svg, name);
        if (!wholeUnits(text, *value)) {
            error = std::string("the <svg> element's ") + name + " must be whole design units (1..4096), not \"" +
                    text + "\"";
            return false;
        }
    }
    return true;
}

std::string withRootAttribute(std::string svg, const std::string& name, const std::string& value) {
    size_t start = svg.find("<svg");
    if (start == std::string::npos) return svg;
    size_t end = svg.find('>', start);
    std::string tag = svg.substr(start, end - start);
    for (size_t at = tag.find(" " + name + "="); at != std::string::npos; at = tag.find(" " + name + "=")) {
        // The 2 stands for the leading space and the equals sign: for ` width="40"` the opening
        // quote is 7 places after the match. The erase then takes everything from that space
        // through the closing quote.
        size_t open = at + name.size() + 2;
        size_t close = tag.find(tag[open], open + 1);
        tag.erase(at, close + 1 - at);
    }
    tag += " " + name + "=\"" + value + "\"";
    return svg.replace(start, end - start, tag);
}

std::string resizedDrawing(const std::string& svg, const DesignSize& own, const DesignSize& size) {
    std::string resized = svg;
    // The viewBox must record the old size before it is replaced. A 40 by 20 drawing going to 80
    // by 40 gets "0 0 40 20", so its shapes double; without it only the canvas would grow.
    if (rootAttribute(svg, "viewBox").empty())
        resized = withRootAttribute(resized, "viewBox",
                                    "0 0 " + std::to_string(own.width) + " " + std::to_string(own.height));
    resized = withRootAttribute(resized, "width", std::to_string(size.width));
    return withRootAttribute(resized, "height", std::to_string(size.height));
}

Command renderCommand(const std::string& source, const std::string& output, int density) {
    return {"rsvg-convert", "--zoom", std::to_string(density), "--format", "png", "--output", output, source};
}

}  // namespace assetgen
