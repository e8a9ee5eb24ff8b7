// `check`: every file of content is read, every template is made once, and each mistake is named with its place.

#include <iostream>
#include <string_view>

#include "lab.hpp"
#include "platform/content/content.hpp"
#include "platform/core/paths.hpp"
#include "platform/locale/texts.hpp"
#include "platform/scene/world.hpp"

namespace tv::lab {
namespace {

/// Folders whose files are templates: each is made once, switched off, and taken away again.
constexpr std::string_view kTemplateFolders[] = {"scenes/", "npc/",     "battle/",     "map/",
                                                 "ui/",     "effects/", "SoundGroups/"};

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

bool IsTemplate(std::string_view path) {
    if (path.substr(path.rfind('/') + 1).starts_with('_')) return false;
    for (std::string_view folder : kTemplateFolders) {
        if (StartsWith(path, folder)) return true;
    }
    return false;
}

}  // namespace

Json Check(const Options& options) {
    Content content(ContentFolder());
    World world(content, options.seed);
    int errors = 0, units = 0, stages = 0, sounds = 0;
    const auto fail = [&](const std::string& message) {
        std::cerr << message << '\n';
        ++errors;
    };

    for (const std::string& path : content.List("")) {
        try {
            content.Read(path);
            if (StartsWith(path, "data/stages/")) ++stages;
            if (!IsTemplate(path)) continue;
            Ref<Object> copy = Template::Load(path).InstantiateInactive();
            copy->Destroy();
            world.Step();
            if (StartsWith(path, "npc/")) ++units;
            if (StartsWith(path, "SoundGroups/")) ++sounds;
        } catch (const ContentError& error) {
            fail(error.what());
        } catch (const std::exception& error) {
            fail(path + ": " + error.what());
        }
    }
    for (const std::string& mistake : CheckTexts(content)) fail(mistake);
    return {{"errors", errors}, {"units", units}, {"stages", stages}, {"sounds", sounds}};
}

}  // namespace tv::lab
