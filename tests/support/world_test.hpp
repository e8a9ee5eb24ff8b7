#pragma once

#include <gmock/gmock.h>

#include "platform/content/content.hpp"
#include "platform/core/log.hpp"
#include "platform/core/paths.hpp"
#include "platform/scene/time.hpp"
#include "platform/scene/world.hpp"

namespace tv {

/// An empty world over the game's content. The test fails on any fault that it has not taken.
class WorldTest : public testing::Test {
protected:
    void TearDown() override { EXPECT_THAT(Log::TakeFaults(), testing::IsEmpty()); }

    void Step(int frames = 1) {
        while (frames-- > 0) world_.Step();
    }
    void Run(float seconds) { Step(RoundToInt(seconds / Time::kStep)); }

    Template Define(const std::string& path, std::string yaml) {
        content_.Add(path, std::move(yaml));
        return Template::Load(path);
    }
    /// A copy of a template written in place.
    Ref<Object> Make(std::string yaml) {
        return Define("test/" + std::to_string(++made_), std::move(yaml)).Instantiate();
    }

    Content content_{ContentFolder()};
    World world_{content_, 1};

private:
    int made_ = 0;
};

}  // namespace tv
