/*
 * Checks the schema that the app's migrations produce: each table's columns in order, the full set
 * of tables, the explicitly created indexes with their columns, and the defaults filled into rows
 * inserted without them. A fixture opens a fresh test database and applies every migration before
 * each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "lib/database_migrations.hpp"
#include "sql_test_support.hpp"

using namespace sql_test;

namespace {

class Schema : public ::testing::Test {
 protected:
  // Opening or migrating failures stop the test in SetUp, so each body starts from the fully
  // migrated schema.
  void SetUp() override {
    db = database.open();
    ASSERT_TRUE(db);
    auto applied = shell::sql::apply_migrations(*db, murvel::database_migrations());
    ASSERT_TRUE(applied) << applied.error();
  }
  TestDatabase database;
  // Declared after database, so it is destroyed first and the connection is released before
  // database is destroyed.
  std::unique_ptr<shell::sql::Connection> db;
};

TEST_F(Schema, HasTheSevenTablesWithTheirColumnsInOrder) {
  const std::pair<const char*, const char*> tables[] = {
      {"recordings",
       "id,title,description,recording_at,created_at,duration,folder_data,gradient_data,"
       "summarization_data,updated_at,has_summarization"},
      {"recording_details", "recording_id,data_json,updated_at"},
      {"ask_murvel_sessions",
       "id,title,created_at,updated_at,last_message_at,last_message_preview,last_message_role,"
       "message_count,local_updated_at"},
      {"ask_murvel_messages",
       "id,session_id,role,content,created_at,updated_at,error,source_recordings_json,"
       "source_tags_json,source_speakers_json,local_updated_at"},
      {"meetings",
       "id,summary,description,location,start_time,end_time,meeting_link,calendar_id,event_id,"
       "provider,is_call_event,attendee_count,metadata_json,classification_json,recording_json,"
       "created_at,updated_at,local_updated_at"},
      {"local_recordings",
       "id,title,created_at,recording_at,duration,size,gradient_data,local_audio_path,mime_type,"
       "upload_status,upload_progress,last_error,retry_count,last_attempt,user_id"},
      {"upload_queue",
       "id,type,recording_id,status,priority,retry_count,next_attempt_at,last_error,payload_json,"
       "created_at,updated_at"},
  };
  std::vector<std::string> names;
  for (const auto& [table, columns] : tables) {
    names.push_back(table);
    // group_concat gives one string per table; for example, recording_details gives
    // recording_id,data_json,updated_at.
    auto found = strings(
        *db, std::string("SELECT group_concat(name, ',') FROM pragma_table_info('") + table + "')");
    EXPECT_EQ(found, std::vector<std::string>{columns}) << table;
  }
  // The ledger is the only table besides the seven, so adding it and sorting must equal every
  // table name in sqlite_master.
  names.push_back("_sqlx_migrations");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(strings(*db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
            names);
}

// m.sql IS NOT NULL skips the indexes SQLite makes for primary keys and UNIQUE constraints,
// leaving only CREATE INDEX ones. Each is rendered as its name, its table and its columns in key
// order.
TEST_F(Schema, HasTheIndexesOnTheirColumns) {
  EXPECT_EQ(
      strings(*db,
              "SELECT m.name || ' ' || m.tbl_name || '(' || "
              "(SELECT group_concat(name, ', ') FROM pragma_index_info(m.name)) || ')' "
              "FROM sqlite_master m WHERE m.type = 'index' AND m.sql IS NOT NULL ORDER BY m.name"),
      (std::vector<std::string>{
          "ask_murvel_messages_created_idx ask_murvel_messages(created_at)",
          "ask_murvel_messages_session_idx ask_murvel_messages(session_id)",
          "ask_murvel_sessions_last_message_idx ask_murvel_sessions(last_message_at)",
          "ask_murvel_sessions_updated_idx ask_murvel_sessions(updated_at)",
          "local_recordings_created_at_idx local_recordings(created_at)",
          "local_recordings_upload_status_idx local_recordings(upload_status)",
          "meetings_start_time_idx meetings(start_time)",
          "meetings_updated_at_idx meetings(updated_at)",
          "recording_details_updated_at_idx recording_details(updated_at)",
          "recordings_created_at_idx recordings(created_at)",
          "recordings_recording_at_idx recordings(recording_at)",
          "upload_queue_recording_id_idx upload_queue(recording_id)",
          "upload_queue_status_next_attempt_idx upload_queue(status, next_attempt_at)",
      }));
}

// Rows inserted with only the required columns show the schema's defaults. Flags and counters are
// 0, statuses are queued or pending, and timestamps are close to now.
TEST_F(Schema, FillsTheDefaultsOfRowsInsertedWithoutThem) {
  run(*db, "INSERT INTO recordings (id) VALUES ('r')");
  run(*db,
      "INSERT INTO local_recordings (id, created_at, local_audio_path) VALUES ('l', 't', 'p')");
  run(*db,
      "INSERT INTO upload_queue (id, type, recording_id, payload_json) VALUES ('q', 'upload', 'l', "
      "'{}')");
  // now is taken in seconds after the inserts, so the default timestamps must be Unix seconds to
  // fall within the 5-second window.
  auto now = static_cast<std::int64_t>(std::time(nullptr));

  EXPECT_EQ(strings(*db, "SELECT has_summarization FROM recordings"),
            std::vector<std::string>{"0"});
  EXPECT_EQ(
      strings(*db, "SELECT upload_status, upload_progress, retry_count FROM local_recordings"),
      std::vector<std::string>{"queued|0|0"});
  EXPECT_EQ(strings(*db, "SELECT status, priority, retry_count FROM upload_queue"),
            std::vector<std::string>{"pending|0|0"});
  for (const char* query :
       {"SELECT updated_at FROM recordings", "SELECT created_at FROM upload_queue",
        "SELECT updated_at FROM upload_queue"}) {
    auto stamp = integer(*db, query);
    // std::abs accepts a stamp a little behind or ahead of now; for example, stamp 1000 against
    // now 1002 gives 2 and passes.
    EXPECT_LE(std::abs(stamp - now), 5) << query << " gave " << stamp;
  }
}

}  // namespace
