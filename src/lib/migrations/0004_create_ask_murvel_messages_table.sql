
                CREATE TABLE IF NOT EXISTS ask_murvel_messages (
                    id TEXT PRIMARY KEY,
                    session_id TEXT NOT NULL,
                    role TEXT NOT NULL,
                    content TEXT NOT NULL,
                    created_at TEXT,
                    updated_at TEXT,
                    error TEXT,
                    source_recordings_json TEXT,
                    source_tags_json TEXT,
                    source_speakers_json TEXT,
                    local_updated_at INTEGER NOT NULL DEFAULT (strftime('%s','now')),
                    FOREIGN KEY(session_id) REFERENCES ask_murvel_sessions(id) ON DELETE CASCADE
                );
                CREATE INDEX IF NOT EXISTS ask_murvel_messages_session_idx ON ask_murvel_messages(session_id);
                CREATE INDEX IF NOT EXISTS ask_murvel_messages_created_idx ON ask_murvel_messages(created_at);
            