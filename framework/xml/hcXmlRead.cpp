/*
 * Implements the XPath readers over pugixml. SelectFirst converts the 8-bit path to UTF-8 and
 * takes the first match. GetNodeText and AttributeOf then read text or an attribute and convert
 * the result back to Windows-1252. An XPath exception is caught and gives an empty selection, so a
 * malformed path reads as the empty text.
 */
#include "framework/xml/hcXmlRead.h"

#include "platform/text/cp1252.h"

namespace {

// The first node that path selects; an empty node when none, or when path
// is no valid XPath.
pugi::xpath_node SelectFirst(const pugi::xml_node& node, const char* path) {
    if (!node || !path) return {};
    try {
        return node.select_node(platform::Cp1252ToUtf8(path).c_str());
    } catch (const pugi::xpath_exception&) {
        return {};
    }
}

void AppendText(const pugi::xml_node& node, std::string& out) {
    for (const pugi::xml_node child : node.children()) {
        // Text and CDATA are appended in document order, and elements are descended into. Comments
        // and processing instructions add nothing.
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) out += child.value();
        else if (child.type() == pugi::node_element) AppendText(child, out);
    }
}

std::string AttributeOf(const pugi::xml_node& element, const char* name) {
    // Anything but an element, a null node among them, is answered with the empty text.
    if (element.type() != pugi::node_element || !name) return {};
    return platform::Utf8ToCp1252(element.attribute(platform::Cp1252ToUtf8(name).c_str()).value());
}

}  // namespace

std::string GetNodeText(const pugi::xml_node& node, const char* path) {
    const pugi::xpath_node selected = SelectFirst(node, path);
    // An attribute selection has no node of its own, so it is checked before the node.
    if (selected.attribute()) return platform::Utf8ToCp1252(selected.attribute().value());
    const pugi::xml_node found = selected.node();
    if (!found) return {};
    // A selected text or CDATA node gives its own value directly.
    if (found.type() == pugi::node_pcdata || found.type() == pugi::node_cdata) return platform::Utf8ToCp1252(found.value());
    std::string text;
    AppendText(found, text);
    return platform::Utf8ToCp1252(text);
}

std::string GetNodeAttribute(const pugi::xml_node& node, const char* path, const char* name) {
    return AttributeOf(SelectFirst(node, path).node(), name);
}

std::string GetNodeAttribute(const pugi::xml_node& node, const char* name) { return AttributeOf(node, name); }
