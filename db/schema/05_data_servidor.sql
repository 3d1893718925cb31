-- The server's date and time as the ERP's database gives it (SYSDATE): the
-- moment the statement runs, to the second. localtimestamp stands still for a
-- whole transaction, so a save, an approval or a transaction the host holds
-- open would read one moment throughout; every server-date read, column
-- default and stand-in package uses this function instead.
-- Seconds are cut, not rounded, so the date is never ahead of the clock.
-- STABLE lets a comparison with it use an index; its value still follows the
-- clock from one statement to the next.
CREATE FUNCTION talpo.data_servidor() RETURNS timestamp(0)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT date_trunc('second', clock_timestamp()::timestamp)::timestamp(0)
$$;
