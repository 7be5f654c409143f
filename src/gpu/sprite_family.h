// What the families of GPU sprites share: frames by name, pools, and one batch for rail 0.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/sprites/frame_clip.h"
#include "runtime/sprites/mesh_batch.h"
#include "runtime/sprites/sprite.h"

namespace inkstride {

// A sprite on a rail that shows the frames of one atlas child.
class FamilySprite : public gpu::FrameClip {
public:
    FamilySprite(std::string_view name, gpu::TextureList frames);

    // At whole units. A negative scale mirrors the art.
    void place(double atX, double atY, double radians, double scale, int rail);

    std::string ItIs;
    int onRail = 0;
};

// An atlas, with each child's frames looked up once.
class NamedFrames {
public:
    void reset(gpu::TextureAtlas atlas = {});
    const gpu::TextureList& of(std::string_view name);
    const gpu::TextureAtlas& atlas() const { return atlas_; }

private:
    gpu::TextureAtlas atlas_;
    std::map<std::string, gpu::TextureList, std::less<>> frames_;
};

// Sprites that are reused: each is either live or waits, hidden and on no layer, in the pool of its name.
template <class Member>
class SpriteFamily {
public:
    NamedFrames frames;
    std::uint32_t tint = gpu::kNoTint;
    Ref<gpu::MeshBatch> batch;

    // The member retired last under that name, or else a new one of class `Kind`; shown, tinted and on frame 1.
    template <class Kind = Member>
    Member* take(std::string_view name) {
        Member* member = nullptr;
        if (const auto pool = pools_.find(name); pool != pools_.end() && !pool->second.empty()) {
            member = pool->second.back();
            pool->second.pop_back();
        } else {
            member = make<Kind>(name, frames.of(name));
        }
        member->gotoFrame(1);
        member->visible = true;
        member->tint = tint;
        return member;
    }

    void retire(Member* member) {
        pools_[member->ItIs].push_back(member);
        member->removeFromParent();
        member->visible = false;
    }

    void makeBatch(gpu::Sprite* layer) {
        batch = make<gpu::MeshBatch>();
        layer->addChild(batch);
    }

    // Refills the batch with those of the members that no layer shows.
    void press(const std::vector<Ref<Member>>& members) {
        if (!batch) return;
        batch->clear();
        for (const Member* member : members) {
            if (member->drawnInBatch()) batch->addMesh(*member);
        }
    }

    // The batch stays on its layer, for a quick reset to go on using.
    void retireAll(std::vector<Ref<Member>>& members) {
        for (; !members.empty(); members.pop_back()) retire(members.back());
        releaseBatch();
    }

    // Lets the member go for good and pools a new one of its name in its place.
    void replace(Member* member) {
        member->removeFromParent();
        member->visible = false;
        pools_[member->ItIs].push_back(make<Member>(member->ItIs, frames.of(member->ItIs)));
    }

    void releaseBatch() {
        if (batch) batch->release();
    }

    int pooled(std::string_view name) const {
        const auto pool = pools_.find(name);
        return pool == pools_.end() ? 0 : static_cast<int>(pool->second.size());
    }

private:
    std::map<std::string, std::vector<Ref<Member>>, std::less<>> pools_;
};

}  // namespace inkstride
