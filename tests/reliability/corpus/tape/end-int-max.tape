vantaflux-tape 2
end 2147483647
