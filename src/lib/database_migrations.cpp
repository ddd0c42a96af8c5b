/*
 * Lists the app's schema migrations, numbered 1 to 8, each with a name and an SQL text that the
 * build links into the binary as a byte range. The macro declares a start and an end symbol for
 * each migration, and text_between copies the bytes between them into a string, so each call
 * builds a fresh vector of owned SQL texts.
 */
#include "database_migrations.hpp"

#include <string>

// Each use declares two C-linkage arrays, <symbol>_start and <symbol>_end, marking the first byte
// and one past the last.
#define MURVEL_EMBEDDED_SQL(symbol) extern "C" const char symbol##_start[], symbol##_end[];
MURVEL_EMBEDDED_SQL(murvel_migration_0001)
MURVEL_EMBEDDED_SQL(murvel_migration_0002)
MURVEL_EMBEDDED_SQL(murvel_migration_0003)
MURVEL_EMBEDDED_SQL(murvel_migration_0004)
MURVEL_EMBEDDED_SQL(murvel_migration_0005)
MURVEL_EMBEDDED_SQL(murvel_migration_0006)
MURVEL_EMBEDDED_SQL(murvel_migration_0007)
MURVEL_EMBEDDED_SQL(murvel_migration_0008)
#undef MURVEL_EMBEDDED_SQL

namespace murvel {

namespace {

// The length is the pointer difference, and no terminating byte is assumed.
std::string text_between(const char* start, const char* end) {
  return std::string(start, static_cast<std::size_t>(end - start));
}

}  // namespace

std::vector<shell::sql::Migration> database_migrations() {
  return {
      {1, "create_recordings_table",
       text_between(murvel_migration_0001_start, murvel_migration_0001_end)},
      {2, "create_recording_details_table",
       text_between(murvel_migration_0002_start, murvel_migration_0002_end)},
      {3, "create_ask_murvel_sessions_table",
       text_between(murvel_migration_0003_start, murvel_migration_0003_end)},
      {4, "create_ask_murvel_messages_table",
       text_between(murvel_migration_0004_start, murvel_migration_0004_end)},
      {5, "add_has_summarization_flag_to_recordings",
       text_between(murvel_migration_0005_start, murvel_migration_0005_end)},
      {6, "create_meetings_table",
       text_between(murvel_migration_0006_start, murvel_migration_0006_end)},
      {7, "create_local_recordings_table",
       text_between(murvel_migration_0007_start, murvel_migration_0007_end)},
      {8, "create_upload_queue_table",
       text_between(murvel_migration_0008_start, murvel_migration_0008_end)},
  };
}

}  // namespace murvel
