/*
 * Serialises the finished report as a single JSON object, in a fixed key order. Optional results
 * keep their keys and become null when absent, so a consumer can rely on finding them.
 */
#include "sim/SimReport.h"

#include "sim/JsonWriter.h"

std::string SimReport::ToJson() const {
  JsonWriter json;
  json.Field("state", state)
      .Field("score", score)
      .Field("stars", stars)
      .Field("moves_left", moves_left)
      .Field("shots", shots)
      .Field("popped", popped)
      .Field("fallen", fallen)
      .Field("balls_left", balls_left)
      .Field("targets", targets)
      .Field("frames", frames)
      .Field("colors", colors)
      .Field("shot_colors", shot_colors);
  if (panel) {
    json.Field("panel", *panel);
  } else {
    json.NullField("panel");
  }
  json.Field("spiders", spiders).Field("bug_hits", bug_hits);
  if (moves_at_win) {
    json.Field("moves_at_win", *moves_at_win);
  } else {
    json.NullField("moves_at_win");
  }
  // Unlike the optional values above, absent timing leaves its keys out entirely, keeping
  // wall-clock figures out of an ordinary report.
  if (timing) {
    JsonWriter frameTimes;
    frameTimes.Field("p50", timing->frameP50)
        .Field("p99", timing->frameP99)
        .Field("max", timing->frameMax);
    json.Field("frame_us", frameTimes).Field("load_us", timing->load);
  }
  return json.Finish();
}
