// A small XML element tree for the configuration store: elements and
// attributes only (text content and comments are dropped). Read and written
// by Qt's XML stream reader and writer (UTF-8).
#pragma once

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace devsim {

struct XmlElement
{
    std::string tag;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlElement> children;

    std::string attribute(const std::string &name, const std::string &def = std::string()) const;
    void setAttribute(const std::string &name, const std::string &value);
};

// Parses one root element; false on input that is not well-formed, carries
// a DTD, or nests deeper than 33 elements.
bool parseXml(const std::string &text, XmlElement &out);
std::string writeXml(const XmlElement &e);
// Merges `update` into `base`: attributes replaced or added; child elements
// matched by tag (in order of occurrence) merged recursively, new ones added;
// a matched child whose tag is in `replaceWhole` is replaced instead.
void mergeXml(XmlElement &base,
              const XmlElement &update,
              const std::set<std::string> &replaceWhole = {});
std::string escapeXml(const std::string &text);

} // namespace devsim
