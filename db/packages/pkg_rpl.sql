-- Replication mode of the connection: while it is on, changes made by the
-- session are taken as coming from the replication and not sent back. Kept
-- as a session setting the triggers may read.
CREATE SCHEMA IF NOT EXISTS pkg_rpl;

CREATE OR REPLACE FUNCTION pkg_rpl.enable_replication_mode()
RETURNS void LANGUAGE sql AS $$
  SELECT set_config('talpo.replication_mode', '1', false);
$$;

CREATE OR REPLACE FUNCTION pkg_rpl.disable_replication_mode()
RETURNS void LANGUAGE sql AS $$
  SELECT set_config('talpo.replication_mode', '0', false);
$$;

GRANT USAGE ON SCHEMA pkg_rpl TO talpo_user;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_rpl TO talpo_user;
