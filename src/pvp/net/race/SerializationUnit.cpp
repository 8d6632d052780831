/*
 * Converts race and messaging objects to Protocol Buffers bytes and back, and packs byte buffers
 * with Brotli. Each SerializeObject copies fields into the generated message and ends in toBytes;
 * each DeserializeObject parses first and builds its object only when that succeeds. The two
 * directions name the same fields, so a field added to one belongs in the other too. Compression
 * is a separate step on plain bytes that neither direction calls.
 */
#include "pvp/net/race/SerializationUnit.h"

#include <cmath>

#include "engine/codec/Brotli.h"
#include "src/pvp/net/im/ImMessages.pb.h"
#include "src/pvp/net/race/RaceMessages.pb.h"

namespace pb = velmor::race::wire;

namespace {
template <class M>
SerializationUnit::Bytes toBytes(const M& m) {
    // Sized from ByteSizeLong, so the message fills the buffer exactly. An empty result stands
    // both for a message with nothing to write and for a failed write.
    SerializationUnit::Bytes out(m.ByteSizeLong());
    if (!out.empty() && !m.SerializeToArray(out.data(), static_cast<int>(out.size()))) out.clear();
    return out;
}
}  // namespace

SerializationUnit::Bytes SerializationUnit::SerializeObject(const Package_InitParams& obj) {
    pb::InitParams m;
    const Package_Asset& a = obj.m_assetPlayer.m_assetData;
    pb::Asset* w = m.mutable_m_assetplayer()->mutable_m_assetdata();
    w->set_m_type(static_cast<int32_t>(a.m_type));
    w->set_m_viewid(a.m_viewId);
    w->set_m_ownplayerid(a.m_ownPlayerId);
    w->set_m_characterid(a.m_characterID);
    w->set_m_customizedversion(a.m_customizedVersion);
    w->set_m_name(a.m_name);
    w->set_m_effectlist(a.m_EffectList);
    return toBytes(m);
}

SerializationUnit::Bytes SerializationUnit::SerializeObject(const Package_UseSkill& obj) {
    pb::UseSkill m;
    m.set_m_senderid(obj.m_senderId);
    m.set_m_targetid(obj.m_targetId);
    m.set_m_skillid(obj.m_skillId);
    m.set_m_triggerfps(obj.m_triggerFps);
    for (int32_t v : obj.m_senderPos) m.add_m_senderpos(v);
    // Writes as many ints as the package holds: 3 for a single target, 8 for two racers at four
    // ints each. The receiver tells the two forms apart by that count.
    for (int32_t v : obj.m_targetPos) m.add_m_targetpos(v);
    m.set_m_skillidindex(obj.m_skillIdIndex);
    return toBytes(m);
}

template <>
std::optional<Package_InitParams> SerializationUnit::DeserializeObject<Package_InitParams>(
    const Bytes& bytes) {
    pb::InitParams m;
    if (!m.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) return std::nullopt;
    // An absent nested message reads as its default instance, so these accessors need no null
    // test; its numbers are then 0 and its texts empty.
    const pb::Asset& w = m.m_assetplayer().m_assetdata();
    // An asset of any other type is refused like bytes that do not parse.
    if (w.m_type() != static_cast<int32_t>(NetDirectorTypes::tNetAssets::kPlayer)) return std::nullopt;
    Package_InitParams p;
    Package_Asset& a = p.m_assetPlayer.m_assetData;
    a.m_type = NetDirectorTypes::tNetAssets::kPlayer;
    a.m_viewId = w.m_viewid();
    a.m_ownPlayerId = w.m_ownplayerid();
    a.m_characterID = w.m_characterid();
    a.m_customizedVersion = w.m_customizedversion();
    a.m_name = w.m_name();
    a.m_EffectList = w.m_effectlist();
    return p;
}

template <>
std::optional<Package_UseSkill> SerializationUnit::DeserializeObject<Package_UseSkill>(const Bytes& bytes) {
    pb::UseSkill m;
    if (!m.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) return std::nullopt;
    Package_UseSkill p;
    p.m_senderId = m.m_senderid();
    p.m_targetId = m.m_targetid();
    p.m_skillId = m.m_skillid();
    // m_triggerFpsSender has no field on the wire and keeps its default 0 here.
    p.m_triggerFps = m.m_triggerfps();
    // Three coordinates: extra entries are ignored, missing ones read as zero.
    for (int i = 0; i < 3 && i < m.m_senderpos_size(); ++i)
        p.m_senderPos[static_cast<std::size_t>(i)] = m.m_senderpos(i);
    // A single target's three coordinates (missing ones zero) or the groups of a multi-target use, as
    // many as the package holds.
    if (m.m_targetpos_size() > 3) {
        // A new TargetPositions already has size 3; without the clear the groups would start at
        // index 3. Of 20 received ints the first 16 are kept, then push_back refuses and the loop
        // ends.
        p.m_targetPos.clear();
        for (int i = 0; i < m.m_targetpos_size(); ++i)
            if (!p.m_targetPos.push_back(m.m_targetpos(i))) break;
    } else {
        // The size stays 3 whatever arrives, so two received values 5 and 7 give 5, 7, 0.
        for (int i = 0; i < m.m_targetpos_size(); ++i)
            p.m_targetPos[static_cast<std::size_t>(i)] = m.m_targetpos(i);
    }
    p.m_skillIdIndex = m.m_skillidindex();
    return p;
}

SerializationUnit::Bytes SerializationUnit::SerializeObject(const QxCompressKeyList& obj) {
    velmor::im::wire::KeyList m;
    for (int32_t k : obj.keys) m.add_keys(k);
    return toBytes(m);
}

SerializationUnit::Bytes SerializationUnit::SerializeObject(const HMsg& obj) {
    velmor::im::wire::HMsg m;
    m.set_msgid(obj.msgId);
    // Set only when there is a payload, so that the receiver can tell an empty payload from none
    // at all.
    if (obj.bytes) m.set_bytes(obj.bytes->data(), obj.bytes->size());
    return toBytes(m);
}

SerializationUnit::Bytes SerializationUnit::SerializeObject(const QxDemoNode& obj) {
    velmor::im::wire::DemoNode m;
    m.set_m_senderid(obj.m_senderId);
    m.set_m_targetid(obj.m_targetId);
    m.set_m_skillid(obj.m_skillId);
    m.set_m_triggerfps(obj.m_triggerFps);
    for (int32_t v : obj.m_senderPos) m.add_m_senderpos(v);
    for (int32_t v : obj.m_targetPos) m.add_m_targetpos(v);
    return toBytes(m);
}

template <>
std::optional<QxCompressKeyList> SerializationUnit::DeserializeObject<QxCompressKeyList>(const Bytes& bytes) {
    velmor::im::wire::KeyList m;
    if (!m.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) return std::nullopt;
    QxCompressKeyList out;
    out.keys.assign(m.keys().begin(), m.keys().end());
    return out;
}

template <>
std::optional<HMsg> SerializationUnit::DeserializeObject<HMsg>(const Bytes& bytes) {
    velmor::im::wire::HMsg m;
    if (!m.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) return std::nullopt;
    HMsg out;
    out.msgId = m.msgid();
    // has_bytes keeps that difference: without the field, bytes stays unset.
    if (m.has_bytes()) out.bytes = Bytes(m.bytes().begin(), m.bytes().end());
    return out;
}

template <>
std::optional<QxDemoNode> SerializationUnit::DeserializeObject<QxDemoNode>(const Bytes& bytes) {
    velmor::im::wire::DemoNode m;
    if (!m.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) return std::nullopt;
    QxDemoNode out;
    out.m_senderId = m.m_senderid();
    out.m_targetId = m.m_targetid();
    out.m_skillId = m.m_skillid();
    out.m_triggerFps = m.m_triggerfps();
    // Both position lists are taken at whatever length they arrive, unlike those of
    // Package_UseSkill.
    out.m_senderPos.assign(m.m_senderpos().begin(), m.m_senderpos().end());
    out.m_targetPos.assign(m.m_targetpos().begin(), m.m_targetpos().end());
    return out;
}

bool SerializationUnit::CompressBuffer(const Bytes& inBuffer, Bytes& outBuffer) {
    auto out = codec::brotliCompress(inBuffer.data(), inBuffer.size(), 9, 19);
    if (!out) return false;
    // The caller's buffer is replaced only on success; after a failure it still holds its old
    // bytes.
    outBuffer = std::move(*out);
    return true;
}

bool SerializationUnit::DecompressBuffer(const Bytes& inBuffer, Bytes& outBuffer) {
    // The cap of 1,048,576 bytes goes to the decoder itself, and a larger result comes back as a
    // failure.
    auto out = codec::brotliDecompress(inBuffer.data(), inBuffer.size(), kMaxExpandedBytes);
    if (!out) return false;
    outBuffer = std::move(*out);
    return true;
}
