#include "engine/present/SoftPresenter.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"

namespace eng {

namespace {

// Keeps the part of a polygon in front of the near plane (clip z >= -w).
int clipNear(const SoftVertex* in, int n, SoftVertex* out) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const SoftVertex& a = in[i];
        const SoftVertex& b = in[(i + 1) % n];
        const float da = a.clip.z + a.clip.w, db = b.clip.z + b.clip.w;
        if (da >= 0.0f) out[m++] = a;
        if ((da >= 0.0f) != (db >= 0.0f)) {
            const float t = da / (da - db);
            out[m++] = {a.clip + (b.clip - a.clip) * t, a.viewZ + (b.viewZ - a.viewZ) * t};
        }
    }
    return m;
}

}  // namespace

SoftPresenter::SoftPresenter(int width, int height) {
    image_.width = std::max(1, width);
    image_.height = std::max(1, height);
    image_.rgba.assign(static_cast<std::size_t>(image_.width) * image_.height * 4, 0);
    depth_.assign(static_cast<std::size_t>(image_.width) * image_.height, 1.0f);
}

void SoftPresenter::clear(const CameraPass& pass, bool colour) {
    const Color32 bg = pass.background;
    const int x0 = std::max(0, pass.x), x1 = std::min(image_.width, pass.x + pass.width);
    const int y0 = std::max(0, pass.y), y1 = std::min(image_.height, pass.y + pass.height);
    for (int y = y0; y < y1; ++y) {
        const int row = image_.height - 1 - y;
        for (int x = x0; x < x1; ++x) {
            const std::size_t i = static_cast<std::size_t>(row) * image_.width + x;
            depth_[i] = 1.0f;
            if (colour) {
                std::uint8_t* p = &image_.rgba[i * 4];
                p[0] = bg.r, p[1] = bg.g, p[2] = bg.b, p[3] = 255;
            }
        }
    }
}

void SoftPresenter::present(const DrawList& list) {
    ++frames_;
    triangles_ = 0;
    // Pixels no camera covers stay black.
    std::fill(image_.rgba.begin(), image_.rgba.end(), 0);
    for (std::size_t i = 3; i < image_.rgba.size(); i += 4) image_.rgba[i] = 255;
    std::fill(depth_.begin(), depth_.end(), 1.0f);
    for (const CameraPass& pass : list.passes) {
        if (pass.clear != CameraClear::Nothing) clear(pass, pass.clear == CameraClear::SolidColor);
        for (const DrawItem& item : pass.items) drawItem(pass, item, list.lighting);
    }
}

void SoftPresenter::drawItem(const CameraPass& pass, const DrawItem& item, const Lighting& light) {
    const Mesh& mesh = *item.mesh;
    const auto& tris = mesh.triangles(item.subMesh);
    const auto& verts = mesh.vertices();
    const auto& colours = mesh.colors();
    const Mat4 viewProj = pass.projection * pass.view;
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        Vec3 w[3];
        SoftVertex sv[3];
        Vec4 clip[3];
        for (int k = 0; k < 3; ++k) {
            w[k] = item.model.multiplyPoint3x4(verts[tris[t + k]]);
            clip[k] = viewProj * Vec4{w[k], 1.0f};
            sv[k] = {clip[k], pass.view.multiplyPoint3x4(w[k]).z};
        }
        // Trivially outside one side of the view: skip.
        bool out = false;
        for (int axis = 0; axis < 3 && !out; ++axis)
            for (float sign : {-1.0f, 1.0f}) {
                auto beyond = [&](const Vec4& v) {
                    const float c = axis == 0 ? v.x : axis == 1 ? v.y : v.z;
                    return sign * c > v.w;
                };
                if (beyond(clip[0]) && beyond(clip[1]) && beyond(clip[2])) out = true;
            }
        if (out) continue;
        Vec3 normal = Vec3::cross(w[1] - w[0], w[2] - w[0]).normalized();
        // Either side may face the eye; light the side that does.
        const Vec3 centre = (w[0] + w[1] + w[2]) / 3.0f;
        if (Vec3::dot(normal, pass.eye - centre) < 0.0f) normal = -normal;
        Color base = item.color;
        if (!colours.empty()) {
            const Color vc = colours[tris[t]];
            base = base * vc;
        }
        const Color lit = light.lit(base, normal);
        SoftVertex poly[4], tri[3];
        const int n = clipNear(sv, 3, poly);
        for (int i = 1; i + 1 < n; ++i) {
            tri[0] = poly[0], tri[1] = poly[i], tri[2] = poly[i + 1];
            fillTriangle(pass, tri, lit, light);
        }
    }
}

void SoftPresenter::fillTriangle(const CameraPass& pass, const SoftVertex v[3], Color lit,
                                 const Lighting& light) {
    float sx[3], sy[3], sz[3], iw[3], fz[3];
    Vec4 clip[3];
    for (int k = 0; k < 3; ++k) {
        clip[k] = v[k].clip;
        iw[k] = clip[k].w != 0.0f ? 1.0f / clip[k].w : 0.0f;
        fz[k] = v[k].viewZ * iw[k];
    }
    for (int k = 0; k < 3; ++k) {
        sx[k] =
            static_cast<float>(pass.x) + (clip[k].x * iw[k] * 0.5f + 0.5f) * static_cast<float>(pass.width);
        sy[k] =
            static_cast<float>(pass.y) + (clip[k].y * iw[k] * 0.5f + 0.5f) * static_cast<float>(pass.height);
        sz[k] = clip[k].z * iw[k];
    }
    const float area = (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sx[2] - sx[0]) * (sy[1] - sy[0]);
    if (area == 0.0f || !std::isfinite(area)) return;
    const int vx0 = std::max(0, pass.x), vx1 = std::min(image_.width, pass.x + pass.width);
    const int vy0 = std::max(0, pass.y), vy1 = std::min(image_.height, pass.y + pass.height);
    const int x0 = std::max(vx0, static_cast<int>(std::floor(std::min({sx[0], sx[1], sx[2]}))));
    const int x1 = std::min(vx1 - 1, static_cast<int>(std::ceil(std::max({sx[0], sx[1], sx[2]}))));
    const int y0 = std::max(vy0, static_cast<int>(std::floor(std::min({sy[0], sy[1], sy[2]}))));
    const int y1 = std::min(vy1 - 1, static_cast<int>(std::ceil(std::max({sy[0], sy[1], sy[2]}))));
    if (x0 > x1 || y0 > y1) return;
    ++triangles_;
    const float inv = 1.0f / area;
    const bool blend = lit.a < 1.0f;
    const float a = mathf::clamp01(lit.a);
    const Color32 plain = lit;
    for (int y = y0; y <= y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        const int row = image_.height - 1 - y;
        for (int x = x0; x <= x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float w0 = ((sx[1] - px) * (sy[2] - py) - (sx[2] - px) * (sy[1] - py)) * inv;
            const float w1 = ((sx[2] - px) * (sy[0] - py) - (sx[0] - px) * (sy[2] - py)) * inv;
            const float w2 = 1.0f - w0 - w1;
            if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
            const float z = w0 * sz[0] + w1 * sz[1] + w2 * sz[2];
            if (z < -1.0f || z > 1.0f) continue;
            const std::size_t i = static_cast<std::size_t>(row) * image_.width + x;
            if (z >= depth_[i]) continue;
            std::uint8_t* p = &image_.rgba[i * 4];
            Color32 colour = plain;
            if (light.fog) {
                // Depth in front of the eye, interpolated correctly under perspective.
                const float q = w0 * iw[0] + w1 * iw[1] + w2 * iw[2];
                const float depth = q != 0.0f ? (w0 * fz[0] + w1 * fz[1] + w2 * fz[2]) / q : 0.0f;
                colour = light.fogged(lit, depth);
            }
            if (blend) {
                auto mix = [a](std::uint8_t dst, std::uint8_t src) {
                    return static_cast<std::uint8_t>(mathf::roundToInt(dst + (src - dst) * a));
                };
                p[0] = mix(p[0], colour.r), p[1] = mix(p[1], colour.g), p[2] = mix(p[2], colour.b);
            } else {
                depth_[i] = z;
                p[0] = colour.r, p[1] = colour.g, p[2] = colour.b, p[3] = 255;
            }
        }
    }
}

}  // namespace eng
