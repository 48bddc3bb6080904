namespace tollavex {}
