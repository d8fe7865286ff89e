// The small records of skill rows: hit and buff skins (read tolerantly),
// bullet skins (read strictly), sound cues, view settings and level bonuses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/BeatBackData.h"
#include "combat/BulletSkin.h"
#include "combat/HitEffect.h"
#include "combat/HitSkin.h"
#include "combat/LevelEffect_Skill.h"
#include "combat/LevelEffect_Unit.h"
#include "combat/MakeUnitBase.h"
#include "combat/SkillAudio.h"
#include "combat/SkillControllerData.h"

namespace HotFix_Common {
namespace {

// Keeps just the skin names, in list order, so one comparison checks how many skins were read,
// which ones, and in what order.
std::vector<std::string> names(const std::vector<HitSkin>& skins) {
  std::vector<std::string> v;
  for (const auto& s : skins) v.push_back(s.m_skin);
  return v;
}

TEST(HitSkin, HitAndBuffSkins) {
  const auto skins = HitSkin::GetHitSkin(
      R"({"hit":{"skin":"spark","h":100,"scale":2,"png":true},"buff":{"skin":["a","b"],"loop":true,"valign":2}})");
  // One skin comes from "hit" and two from "buff", whose "skin" is a list with one entry per name.
  // The hit skin comes first, then the buff skins in list order, and the index checks below rely
  // on that.
  ASSERT_EQ(skins.size(), 3u);
  EXPECT_EQ(skins[0].m_type, HitType::Hit);
  EXPECT_EQ(skins[0].m_skin, "spark");
  EXPECT_EQ(skins[0].m_fHeight, 100.0f);
  EXPECT_EQ(skins[0].m_fScale, 2.0f);  // an explicit scale wins over h / 200
  EXPECT_TRUE(skins[0].m_bPng);
  // Both entries come from the same buff object, so its "loop" and "valign" must show up on each
  // of them and not just on the first.
  for (std::size_t i : {1u, 2u}) {
    EXPECT_EQ(skins[i].m_type, HitType::Buff);
    EXPECT_TRUE(skins[i].m_bLoop);
    EXPECT_EQ(skins[i].m_valign, ValignType::Bottom);
    // From here on the values are defaults: the buff object gives no animation, no add flag and no
    // "h", so the skin gets one animation called "animation", adding switched on and a height of
    // 80.
    EXPECT_EQ(skins[i].m_animation, std::vector<std::string>{"animation"});
    EXPECT_TRUE(skins[i].m_bAdd);
    EXPECT_EQ(skins[i].m_fHeight, 80.0f);
  }
  EXPECT_EQ(names(skins), (std::vector<std::string>{"spark", "a", "b"}));
}

TEST(HitSkin, HeightAloneSetsTheScale) {
  const auto skins = HitSkin::GetHitSkin(R"({"hit":{"skin":"x","h":100,"animation":["die","idle"]}})");
  ASSERT_EQ(skins.size(), 1u);
  // With no "scale" key the scale comes from the height: 100 / 200 = 0.5.
  EXPECT_EQ(skins[0].m_fScale, 0.5f);
  EXPECT_EQ(skins[0].m_animation, (std::vector<std::string>{"die", "idle"}));
}

TEST(HitSkin, SizeIsDividedByTheRatio) {
  const auto skins = HitSkin::GetHitSkin(R"({"hit":{"skin":"x","size":[75,150,37.5]}})");
  ASSERT_EQ(skins.size(), 1u);
  // The ratio is 75, so the three sizes become 75 / 75 = 1, 150 / 75 = 2 and 37.5 / 75 = 0.5. The
  // last is checked as a raw value, where 4096 stands for one: 0.5 x 4096 = 2048.
  EXPECT_EQ(skins[0].m_skinY, Fix64::One);
  EXPECT_EQ(skins[0].m_skinHeight, Fix64(2));
  EXPECT_EQ(skins[0].m_skinBodyWidth.m_rawValue, 2048);
}

TEST(HitSkin, APlainNameBecomesTheSkinName) {
  // The value of "hit" that is no JSON object is the name itself.
  const auto skins = HitSkin::GetHitSkin(R"({"hit":"fx_spark"})");
  EXPECT_EQ(names(skins), std::vector<std::string>{"fx_spark"});
  // A buff skin object does not name a hit skin.
  HitSkin buff(HitType::Buff);
  // For the buff type the "skin" key inside the object is passed over. Since no name is handed in
  // either, the skin counts as null.
  buff.Create(R"({"skin":"ignored"})");
  EXPECT_TRUE(buff.IsNull());
  // The second argument is where a buff skin gets its name; that is how one object can serve a
  // list of names.
  EXPECT_EQ(buff.Create(R"({"loop":true})", "named").m_skin, "named");
}

TEST(HitSkin, BadTextEndsTheReadingQuietly) {
  // Empty text, a bare name, cut-off JSON and a top-level array each give an empty list instead of
  // an exception, so a caller sees no difference between "no skins" and "unreadable skins".
  EXPECT_TRUE(HitSkin::GetHitSkin("").empty());
  EXPECT_TRUE(HitSkin::GetHitSkin("fx_plain_name").empty());
  EXPECT_TRUE(HitSkin::GetHitSkin("{\"hit\":").empty());
  EXPECT_TRUE(HitSkin::GetHitSkin("[1,2]").empty());
  // What was read before the bad part stays.
  EXPECT_EQ(names(HitSkin::GetHitSkin(R"({"hit":{"skin":"ok"},"buff":{"skin":"not a list"}})")),
            std::vector<std::string>{"ok"});
  // The name "a" is fine, but the wrong type of "h" drops the buff skin as a whole. A skin is
  // added complete or not at all, while the hit skin read before it is kept.
  EXPECT_EQ(names(HitSkin::GetHitSkin(R"({"hit":{"skin":"ok"},"buff":{"skin":["a"],"h":"tall"}})")),
            std::vector<std::string>{"ok"});
  // The same holds for the hit skin: a readable name does not save it when "loop" is not a
  // boolean.
  EXPECT_TRUE(HitSkin::GetHitSkin(R"({"hit":{"skin":"x","loop":"yes"}})").empty());
  EXPECT_TRUE(HitSkin::GetHitSkin(std::string(100, '{')).empty());
}

TEST(BulletSkin, Fields) {
  // "hit_split_type" is written as the text "2" here and must still be read as a number.
  const BulletSkin b(R"({"skin":"arrow","png":true,"hit":"fx","offset":[75,150],"hit_split":[20,-20],
                       "hit_split_hurt":50,"hit_split_type":"2"})");
  EXPECT_EQ(b.Type(), BulletType::None);  // no "split": a single-target skin
  EXPECT_EQ(b.Skin(), "arrow");
  EXPECT_TRUE(b.Png());
  EXPECT_EQ(b.Hit(), "fx");
  // The offset uses the ratio of 75 as well: 75 / 75 = 1 and 150 / 75 = 2.
  EXPECT_EQ(b.GetOffset().x, 1.0f);
  EXPECT_EQ(b.GetOffset().y, 2.0f);
  EXPECT_EQ(b.HitSplit(), (std::vector<int>{20, -20}));
  // The hurt is a percentage: 50 / 100 = 0.5, which is 2048 in raw form.
  EXPECT_EQ(b.HitSplitHurt().m_rawValue, 2048);
  EXPECT_EQ(b.HitSplitType(), SplitType::Nearest);

  const BulletSkin fan(R"({"skin":"bolt","split":[-15,0,15]})");
  EXPECT_EQ(fan.Type(), BulletType::SPLIT);
  EXPECT_EQ(fan.Split(), (std::vector<int>{-15, 0, 15}));
  // Without "hit_split" the list stays empty, the hurt stays at one (the full share) and the type
  // at Angle.
  EXPECT_TRUE(fan.HitSplit().empty());
  EXPECT_EQ(fan.HitSplitHurt(), Fix64::One);
  EXPECT_EQ(fan.HitSplitType(), SplitType::Angle);

  // Hurt and type are only read together with "hit_split".
  const BulletSkin noSplit(R"({"skin":"x","hit_split_hurt":10,"hit_split_type":2})");
  // Had the 10 been read, the hurt would be a tenth; it stays at one because the key it depends on
  // is absent.
  EXPECT_EQ(noSplit.HitSplitHurt(), Fix64::One);
  EXPECT_EQ(noSplit.HitSplitType(), SplitType::Angle);

  // Empty text is a valid way to say "no bullet skin". It must not throw, unlike the malformed
  // texts in the next test.
  const BulletSkin none("");
  EXPECT_EQ(none.Type(), BulletType::None);
  EXPECT_TRUE(none.Skin().empty());
}

TEST(BulletSkin, BadSkinsFail) {
  // In order: no skin name, cut-off JSON, an array instead of an object, a split that is no list,
  // an offset with one coordinate, and a number where a boolean belongs.
  for (const char* bad : {"{\"png\":true}", "{\"skin\":", "[1]", "{\"skin\":\"x\",\"split\":5}",
                          "{\"skin\":\"x\",\"offset\":[1]}", "{\"skin\":\"x\",\"png\":1}"})
    EXPECT_THROW(BulletSkin{std::string_view(bad)}, TableError) << bad;
}

TEST(SkillAudio, FrameCountAtThirtyFramesASecond) {
  const SkillAudio a{std::string_view(R"([30, "x"])")};
  // The expected value repeats the float multiplication, so exact equality holds; the next line
  // checks the same figure against a decimal with a tolerance.
  EXPECT_EQ(a.m_fAtTime, 30.0f * 0.03333f);  // 0.9999 s
  EXPECT_NEAR(a.m_fAtTime, 0.9999f, 1e-6f);
  EXPECT_EQ(a.m_strAudio, "x");
  // Both cells are required: a frame count without a sound name is an error, not a silent cue.
  EXPECT_THROW(SkillAudio{std::string_view("[30]")}, TableError);
}

TEST(SkillControllerData, KeysAndDefaults) {
  const SkillControllerData d{std::string_view(R"({"ctrl":"Beam","name":"cast","skin":"fx","skin_delay":0.5,"pos":1})")};
  // The text labelled "animation" comes from the key "name", so the label and the key differ.
  EXPECT_EQ(d.ToString(), "ctrl = Beam, animation = cast, skin = fx");
  EXPECT_EQ(d.skin_delay, 0.5f);
  EXPECT_EQ(d.pos, PosType::TARGET);
  const SkillControllerData partial{std::string_view(R"({"skin":"fx"})")};
  // Missing keys leave empty texts, a delay of 0 and the position SELF, and even wholly empty text
  // is accepted. A key with the wrong type, or an array at the top, still throws.
  EXPECT_EQ(partial.ToString(), "ctrl = , animation = , skin = fx");
  EXPECT_EQ(partial.skin_delay, 0.0f);
  EXPECT_EQ(partial.pos, PosType::SELF);
  EXPECT_EQ(SkillControllerData{std::string_view("")}.ToString(), "ctrl = , animation = , skin = ");
  EXPECT_THROW(SkillControllerData{std::string_view(R"({"skin_delay":"soon"})")}, TableError);
  EXPECT_THROW(SkillControllerData{std::string_view("[]")}, TableError);
}

TEST(LevelEffects, UnitDistancesAreScaled) {
  // For ids 17 and 18 the value is a distance and is divided by 75, so 150 becomes 2. Id 5 is no
  // distance and keeps its 150.
  EXPECT_EQ(LevelEffect_Unit(std::string_view("[17,150]")).m_value, Fix64(2));
  EXPECT_EQ(LevelEffect_Unit(std::string_view("[18,150]")).m_value, Fix64(2));
  EXPECT_EQ(LevelEffect_Unit(std::string_view("[5,150]")).m_value, Fix64(150));
  const LevelEffect_Unit fromHit(HitEffect(19, Fix64::FromRaw(1234)));
  EXPECT_EQ(fromHit.m_id, 19);
  EXPECT_EQ(fromHit.m_value.m_rawValue, 1234);  // handed on unchanged
}

TEST(LevelEffects, SkillBonuses) {
  // The four cells are type, target, id and value, in that order.
  const LevelEffect_Skill s{std::string_view("[2,1,22,-3]")};
  EXPECT_EQ(s.m_type, 2);
  EXPECT_EQ(s.m_target, 1);
  EXPECT_EQ(s.m_id, 22);
  EXPECT_EQ(s.m_value, -3);
  EXPECT_EQ(LevelEffect_Skill(&s), s);
  // A null source is allowed and gives the same result as the default constructor.
  EXPECT_EQ(LevelEffect_Skill(static_cast<const LevelEffect_Skill*>(nullptr)), LevelEffect_Skill());
  const LevelEffect_Skill fromHit(HitEffect(10, Fix64::FromRaw(-6144)));  // -1.5
  // The fraction is cut towards zero, so -1.5 becomes -1 and not -2. The type and the target,
  // which a HitEffect does not carry, are both filled in as 1.
  EXPECT_EQ(fromHit, (LevelEffect_Skill(std::string_view("[1,1,10,-1]"))));
  EXPECT_THROW(LevelEffect_Skill(std::string_view("[2,1,22]")), TableError);
}

TEST(HitEffect, FromTextAndValues) {
  EXPECT_EQ(HitEffect(std::string_view("[3, -20]")), HitEffect(3, Fix64(-20)));
  // The value in the text must be a whole number, although the field itself is fixed-point and can
  // hold fractions when built from a Fix64.
  EXPECT_THROW(HitEffect(std::string_view("[3, -2.5]")), TableError);
  HitEffect e(1, Fix64::One);
  e.setValue(Fix64(4));
  EXPECT_EQ(e.value(), Fix64(4));
  BeatBackData b(FixVector3(1, 0, 0), Fix64::One);
  // Raw 2048 is a speed of 0.5. Setting it must leave the direction as the constructor got it.
  b.setSpeed(Fix64::FromRaw(2048));
  EXPECT_EQ(b.speed().m_rawValue, 2048);
  EXPECT_EQ(b.direction(), FixVector3(1, 0, 0));
}

}  // namespace
}  // namespace HotFix_Common
