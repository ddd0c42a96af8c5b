
                CREATE TABLE IF NOT EXISTS recordings (
                    id TEXT PRIMARY KEY,
                    title TEXT,
                    description TEXT,
                    recording_at TEXT,
                    created_at TEXT,
                    duration INTEGER,
                    folder_data TEXT,
                    gradient_data TEXT,
                    summarization_data TEXT,
                    updated_at INTEGER NOT NULL DEFAULT (strftime('%s','now'))
                );
                CREATE INDEX IF NOT EXISTS recordings_recording_at_idx ON recordings(recording_at);
                CREATE INDEX IF NOT EXISTS recordings_created_at_idx ON recordings(created_at);
            