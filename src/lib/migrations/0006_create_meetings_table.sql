
                CREATE TABLE IF NOT EXISTS meetings (
                    id TEXT PRIMARY KEY,
                    summary TEXT,
                    description TEXT,
                    location TEXT,
                    start_time TEXT,
                    end_time TEXT,
                    meeting_link TEXT,
                    calendar_id TEXT,
                    event_id TEXT,
                    provider TEXT,
                    is_call_event INTEGER,
                    attendee_count INTEGER,
                    metadata_json TEXT,
                    classification_json TEXT,
                    recording_json TEXT,
                    created_at TEXT,
                    updated_at TEXT,
                    local_updated_at INTEGER NOT NULL DEFAULT (strftime('%s','now'))
                );
                CREATE INDEX IF NOT EXISTS meetings_start_time_idx ON meetings(start_time);
                CREATE INDEX IF NOT EXISTS meetings_updated_at_idx ON meetings(updated_at);
            