/*
 * Finds picture names in JSON trees by recursing through nested objects and arrays and recording
 * the text under certain keys. The folder scan collects and sorts the paths, then gives each
 * file's text to the single-tree function, which parses it, settles its kind and starts the walk
 * at the root with an empty path. The walk hands the object path down as it descends and appends
 * to one shared list.
 */
#include "tools/asset_check/template_pictures.h"

#include <spdlog/fmt/fmt.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace {

// Ordered, so problems come in the order the file has them.
using Json = nlohmann::ordered_json;

// What the packer makes of the tree: its top-level "type", else the extension before ".json".
std::string_view TreeKind(std::string_view file, const Json& tree) {
    // A "type" other than "scene" does not end the decision; the file name is still looked at. The
    // results are views of string literals, so they do not depend on the tree's lifetime.
    if (tree.is_object()) {
        const auto type = tree.find("type");
        if (type != tree.end() && type->is_string() && *type == "scene") {
            return "scene";
        }
    }
    return file.ends_with(".scene.json") ? "scene" : "template";
}

// Holds views and a reference, so the file name and the list must outlive it.
struct Walk {
    std::string_view file;
    std::string_view kind;
    NameReferences& out;

    // A value that is not text is passed over without a problem: "sprite": 3 adds nothing.
    void Name(const std::string& path, const Json& value) const {
        if (value.is_string()) {
            out.push_back(
                {fmt::format("{}: {} object \"{}\"", file, kind, path), value.get<std::string>()});
        }
    }

    // `path` is that of the nearest object holding `node`.
    void Visit(const Json& node, const std::string& path) const {
        if (node.is_array()) {
            for (const Json& item : node) {
                Visit(item, path);
            }
            return;
        }
        if (!node.is_object()) {
            return;
        }
        std::string here = path;
        // A material has a name too; only scene objects hold components and children.
        const auto name = node.find("name");
        // With path "Effect", an object named "Ring" that has "children" makes the path
        // "Effect/Ring". A named material with neither key leaves the path at its owner.
        if (name != node.end() && name->is_string() &&
            (node.contains("components") || node.contains("children"))) {
            here = path.empty() ? name->get<std::string>() : path + "/" + name->get<std::string>();
        }
        for (const auto& [key, value] : node.items()) {
            if (key == "sprite" || key == "texture") {
                Name(here, value);
            } else if (key == "textures" && value.is_object()) {
                // The keys of this object are free names, so its values are taken directly; the
                // general walk would not recognise them as pictures.
                for (const Json& texture : value) {
                    Name(here, texture);
                }
            } else {
                Visit(value, here);
            }
        }
    }
};

}  // namespace

NameReferences TreePictures(std::string_view file, std::string_view text,
                            std::vector<std::string>& problems) {
    NameReferences out;
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // that can be tested.
    const Json tree = Json::parse(text, nullptr, false);
    if (tree.is_discarded()) {
        problems.push_back(
            fmt::format("{}: does not parse as JSON, so its pictures cannot be checked", file));
        return out;
    }
    Walk{file, TreeKind(file, tree), out}.Visit(tree, "");
    return out;
}

NameReferences TemplatePictures(const std::filesystem::path& folder,
                                std::vector<std::string>& problems) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // If the folder cannot be opened, the error code is set and the loop ends at once with no
    // files.
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    // Directory iteration has no specified order, so sorting keeps the report the same between
    // runs.
    std::sort(files.begin(), files.end());

    NameReferences out;
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        auto found = TreePictures(path.generic_string(), text.str(), problems);
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}
