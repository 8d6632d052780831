/*
 * Walks two draw lists in step, camera passes and their items first, then the flat 2D items, and
 * reports differences through gtest. Sizes are asserted before elements are indexed, so a count
 * mismatch returns early while a field mismatch lets the walk go on.
 */
#include "testkit/SameDrawList.h"

#include <gtest/gtest.h>

#include <string>

namespace testkit {

void expectSameDrawList(const eng::DrawList& kept, const eng::DrawList& fresh) {
    EXPECT_EQ(kept.targetWidth, fresh.targetWidth);
    EXPECT_EQ(kept.targetHeight, fresh.targetHeight);
    // The loop below runs to fresh's count and indexes kept with the same number, so a shorter
    // kept would be read past its end without this return.
    ASSERT_EQ(kept.passes.size(), fresh.passes.size());
    for (std::size_t p = 0; p < fresh.passes.size(); ++p) {
        const eng::CameraPass& a = kept.passes[p];
        const eng::CameraPass& b = fresh.passes[p];
        EXPECT_EQ(a.camera, b.camera);
        EXPECT_TRUE(a.view == b.view && a.projection == b.projection);
        EXPECT_EQ(a.width, b.width);
        // A mismatch here leaves the whole function, not just this pass: with 2 items against 3 in
        // pass 0, pass 1 and the flat items go uncompared.
        ASSERT_EQ(a.items.size(), b.items.size()) << "pass " << p;
        for (std::size_t i = 0; i < b.items.size(); ++i) {
            EXPECT_EQ(a.items[i].renderer, b.items[i].renderer) << "pass " << p << " item " << i;
            EXPECT_EQ(a.items[i].subMesh, b.items[i].subMesh);
            EXPECT_TRUE(a.items[i].color.exactlyEquals(b.items[i].color));
            EXPECT_EQ(a.items[i].distance, b.items[i].distance);
        }
    }
    ASSERT_EQ(kept.items2D.size(), fresh.items2D.size());
    for (std::size_t i = 0; i < fresh.items2D.size(); ++i) {
        // Adds the index to each failure reported in this iteration, since the expectations below
        // don't name the item.
        SCOPED_TRACE("flat item " + std::to_string(i));
        const eng::Item2D& a = kept.items2D[i];
        const eng::Item2D& b = fresh.items2D[i];
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.rect.x, b.rect.x);
        EXPECT_EQ(a.rect.y, b.rect.y);
        EXPECT_EQ(a.rect.width, b.rect.width);
        EXPECT_EQ(a.rect.height, b.rect.height);
        EXPECT_TRUE(a.color.exactlyEquals(b.color));
        EXPECT_EQ(a.texture, b.texture);
        EXPECT_EQ(a.target, b.target);
        EXPECT_EQ(a.uv.x, b.uv.x);
        EXPECT_EQ(a.uv.y, b.uv.y);
        EXPECT_EQ(a.uv.width, b.uv.width);
        EXPECT_EQ(a.uv.height, b.uv.height);
        EXPECT_EQ(a.text, b.text);
        EXPECT_EQ(a.fontSize, b.fontSize);
        EXPECT_EQ(a.lineHeight, b.lineHeight);
        EXPECT_EQ(a.align, b.align);
        EXPECT_EQ(a.clip.x, b.clip.x);
        EXPECT_EQ(a.clip.width, b.clip.width);
        EXPECT_EQ(a.clipSoftX, b.clipSoftX);
        EXPECT_EQ(a.clipSoftY, b.clipSoftY);
        EXPECT_EQ(a.clipMask, b.clipMask);
        EXPECT_EQ(a.clipMaskU.x, b.clipMaskU.x);
        EXPECT_EQ(a.clipMaskV.y, b.clipMaskV.y);
    }
}

}  // namespace testkit
