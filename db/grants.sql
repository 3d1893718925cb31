-- The application role reaches every object of the ERP's schemas and packages.
DO $$
DECLARE s text;
BEGIN
  FOR s IN SELECT nspname FROM pg_namespace
            WHERE nspname LIKE 'talpo%' OR nspname LIKE 'pkg\_%' OR nspname = 'oracle'
  LOOP
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO talpo_user', s);
    EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO talpo_user', s);
    EXECUTE format('GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA %I TO talpo_user', s);
    EXECUTE format('GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA %I TO talpo_user', s);
  END LOOP;
END $$;
