
                CREATE TABLE IF NOT EXISTS recording_details (
                    recording_id TEXT PRIMARY KEY,
                    data_json TEXT NOT NULL,
                    updated_at INTEGER NOT NULL DEFAULT (strftime('%s','now'))
                );
                CREATE INDEX IF NOT EXISTS recording_details_updated_at_idx ON recording_details(updated_at);
            