#pragma once
// Reading values out of a loaded XML document by XPath, one call a value, so
// that an importer can walk a foreign XML file field by field. Results are
// the program's 8-bit Windows-1252 text (converted from the document's
// UTF-8); paths and names are given in the same 8-bit text.
//
// Nothing selected, no such attribute, a null node, a selected node that has
// no attributes (not an element) or a path that is no valid XPath: the empty
// text.

#include <string>

#include <pugixml.hpp>

// The text content of the first node that path selects under node: for an
// element all the text below it run together, for an attribute its value.
std::string GetNodeText(const pugi::xml_node& node, const char* path);
// The named attribute of the first element that path selects under node.
std::string GetNodeAttribute(const pugi::xml_node& node, const char* path, const char* name);
// The named attribute of node itself.
std::string GetNodeAttribute(const pugi::xml_node& node, const char* name);
